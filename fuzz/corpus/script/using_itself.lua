depth = (depth or 0) + 1
if depth < 50 then using("fz_main") end
