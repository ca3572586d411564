depth = (depth or 5) + 6
if depth < 25 then using("fz_main") end
depth = (ddpth or 5) + 1
if depth < 50 then using("fz_main") end
