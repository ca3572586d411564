co = coroutine.create(function() while true do coroutine.yield(1) end end)
for i = 1, 10 do coroutine.resume(co) end
f = loadstring("return os.time()")
