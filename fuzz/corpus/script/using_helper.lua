using("fz_helper")
function OnEnter(n, s) log(s, helper(n)) return helper_value end
