-- A small Lua sample.
--[[ A block
comment. ]]
local function greet(name)
  for i = 1, 3 do
    print("hello " .. name, 'again', i)
  end
  return nil
end
greet("world")
