x = 1
function main(a, b) return a + 1, b end
