// The scheduler script: the waiting constructs scripts use. It is written
// for the engine's truth rule (0 and "" are false), so it compares with nil
// and true explicitly wherever a value may be a number or a string (timer
// numbers start at 0). Filters keep all their state in their fields.
#include "ScriptLua/Scheduler/LuaScheduler.h"

// A filter is a table with Register, Unregister and OnSignaled. Wait stores the running coroutine
// in it, registers it and yields; SignalEvent only queues filter and event, and
// lschProcessSignaledFilters later calls OnSignaled, which resumes the coroutine. The pair being
// handled stays at index 1 until OnSignaled returns, so signals raised meanwhile append behind it
// and run in the same pass. SignalEvent copies the set first, because it removes non-repeating
// filters while going through them. All(a, b) counts leading filled slots: b alone fills slot 2
// and counts 0, then a fills slot 1, the count reaches 2 and the group is queued.
const char *const lsch_strSchedulerScript = R"lua(-- Script scheduler: filters, timers, events and the waiting constructs.

-- Failed checks raise their message as it stands, without a position.
local function assert(condition, message, ...)
  if condition == nil or condition == false then
    error(message or "assertion failed!", 0)
  end
  return condition, message, ...
end

lsch_timerEventsTable = {}
lsch_signaledFiltersArray = {}
lsch_eventTable = setmetatable({}, {__mode = "k"})

function RunInNewCoroutine(func, ...)
  local co = coroutine.create(func)
  lschResumeCoroutine(co, ...)
end

function lschClearSignaledFilters()
  for i = #lsch_signaledFiltersArray, 1, -1 do
    table.remove(lsch_signaledFiltersArray, i)
  end
end

function lschFilterSignaled(filter, event)
  lsch_signaledFiltersArray[#lsch_signaledFiltersArray + 1] = {filter = filter, event = event}
end

function lschProcessSignaledFilters()
  while true do
    local pair = lsch_signaledFiltersArray[1]
    if pair == nil then
      return
    end
    pair.filter.OnSignaled(pair.filter, pair.event)
    table.remove(lsch_signaledFiltersArray, 1)
  end
end

function lschRegisterForDelayEvent(filter, delay)
  assert(type(filter) == "table", "lschRegisterForDelayEvent - invalid filter; filter should be a table!")
  assert(type(delay) == "number", "lschRegisterForDelayEvent - invalid delay; delay should be a number (of seconds)!")
  local id = lschRegisterDelayEvent(delay)
  lsch_timerEventsTable[id] = filter
  return id
end

local function CheckEventArguments(filter, event, strFunction)
  assert(type(filter) == "table" and filter.isValid == true, strFunction .. " - invalid filter; filter should be a table!")
  assert(type(event) == "string" and event ~= "",
         strFunction .. " - invalid event specifier; event should be specified by a non-empty string!")
end

function lschRegisterForEvent(filter, event, object)
  CheckEventArguments(filter, event, "lschRegisterForEvent")
  local events = lsch_eventTable
  if object ~= nil then
    events = lsch_eventTable[object]
    if events == nil then
      events = {}
      lsch_eventTable[object] = events
    end
  end
  local set = events[event]
  if set == nil then
    set = {}
    events[event] = set
  end
  set[filter] = true
end

-- Drops the set of an event when it is empty, and an object's table of
-- events when that became empty too.
local function RemoveEmptySets(event, object)
  if object == nil then
    local set = lsch_eventTable[event]
    if set ~= nil and next(set) == nil then
      lsch_eventTable[event] = nil
    end
    return
  end
  local events = lsch_eventTable[object]
  if events == nil then
    return
  end
  local set = events[event]
  if set ~= nil and next(set) == nil then
    events[event] = nil
  end
  if next(events) == nil then
    lsch_eventTable[object] = nil
  end
end

local function FindSet(event, object)
  if object == nil then
    return lsch_eventTable[event]
  end
  local events = lsch_eventTable[object]
  if events == nil then
    return nil
  end
  return events[event]
end

function lschUnregisterFromEvent(filter, event, object)
  CheckEventArguments(filter, event, "lschUnregisterFromEvent")
  local set = FindSet(event, object)
  if set == nil then
    return
  end
  set[filter] = nil
  RemoveEmptySets(event, object)
end

function lschIsEventNeeded(object, event)
  return FindSet(event, object) ~= nil
end

function SignalEvent(first, second, third)
  local object, event, parameters
  if type(first) == "string" then
    assert(first ~= "", "SignalEvent called with invalid event name!")
    event, parameters = first, second
  elseif type(first) == "table" then
    assert(type(second) == "string" and second ~= "", "SignalEvent called on object, but with invalid event name!")
    object, event, parameters = first, second, third
  else
    assert(false, "SignalEvent called with invalid parameters!")
  end
  local set = FindSet(event, object)
  if set == nil then
    return
  end
  local value = parameters
  if not parameters then
    value = true
  end
  local filters = {}
  for filter in pairs(set) do
    filters[#filters + 1] = filter
  end
  for _, filter in ipairs(filters) do
    lschFilterSignaled(filter, value)
    if filter.shouldRepeat ~= true then
      set[filter] = nil
    end
  end
  RemoveEmptySets(event, object)
end

local function SetRepeatingFlag(filter)
  filter.shouldRepeat = true
end

-- Filters -------------------------------------------------------------------

local function CustomEventRegister(filter)
  lschRegisterForEvent(filter, filter.idEvent, filter.object)
end

local function CustomEventUnregister(filter)
  lschUnregisterFromEvent(filter, filter.idEvent, filter.object)
end

function RunAsync(func)
  assert(type(func) == "function", "RunAsync shold receive a function as argument!")
  RunInNewCoroutine(func)
end

function Event(filter)
  assert(type(filter) == "table" and filter.isValid == false, "Invalid event passed to Event function")
  filter.isValid = true
  return filter
end

function Events(filters)
  local valid = type(filters) == "table" and #filters > 1 and filters.isValid == false
  if valid then
    for i = 1, #filters do
      if type(filters[i]) ~= "table" or filters[i].isValid ~= false then
        valid = false
      end
    end
  end
  assert(valid, "Invalid group events passed to Events function!")
  for i = 1, #filters do
    filters[i].isValid = true
  end
  filters.isValid = true
  return filters
end

function CustomEvent(first, second)
  local filter = {isValid = true, Register = CustomEventRegister, Unregister = CustomEventUnregister,
                  SetRepeating = SetRepeatingFlag}
  if type(first) == "string" then
    assert(first ~= "", "CustomEvent function should receive a non empty event name!")
    assert(second == nil, "When first parameter to CustomEvent function is event name then there should not be a second parameter!")
    filter.idEvent = first
  elseif type(first) == "table" then
    assert(second ~= "", "CustomEvent function should receive a non empty event name!")
    filter.object = first
    filter.idEvent = second
  else
    assert(false, "Invalid parameters provided to CustomEvent function!")
  end
  return filter
end

local function DelayRegister(filter)
  filter.delayId = lschRegisterForDelayEvent(filter, filter.seconds)
end

local function DelayUnregister(filter)
  if filter.delayId ~= nil then
    lschUnregisterDelayEvent(filter.delayId)
  end
end

function Delay(seconds)
  assert(type(seconds) == "number" and seconds > 0, "Delay should be specified using a number of seconds!")
  return {isValid = true, seconds = seconds, Register = DelayRegister, Unregister = DelayUnregister,
          SetRepeating = SetRepeatingFlag}
end

local function TimesContainedSignaled(filter, event)
  filter.ownerFilter.Evaluate(filter.ownerFilter, event)
end

local function TimesEvaluate(filter, event)
  filter.numberOfTimesLeftToBeSignaled = filter.numberOfTimesLeftToBeSignaled - 1
  if filter.numberOfTimesLeftToBeSignaled == 0 then
    if filter.shouldRepeat == true then
      filter.numberOfTimesLeftToBeSignaled = filter.numberOfTimesToBeSignaled
    else
      filter.containedFilter.Unregister(filter.containedFilter)
    end
    filter.OnSignaled(filter, true)
  end
end

local function TimesRegister(filter)
  assert(type(filter.OnSignaled) == "function", "Times function - OnSignaled function not provided")
  local contained = filter.containedFilter
  contained.ownerFilter = filter
  contained.OnSignaled = TimesContainedSignaled
  assert(type(contained.Register) == "function", "Times function - invalid filter provided (missing 'Register' function)!")
  contained.SetRepeating(contained)
  contained.Register(contained)
end

local function TimesUnregister(filter)
  local contained = filter.containedFilter
  assert(type(contained.Unregister) == "function", "Times function - invalid filter provided (missing 'Unregister' function)!")
  contained.Unregister(contained)
end

function Times(count, filter)
  assert(type(count) == "number" and count > 1, "Times function should be called with a number greater than 1 as first argument!")
  assert(type(filter) == "table" and filter.isValid == true, "Times function should be called with filter table as second argument!")
  return {isValid = true, containedFilter = filter, numberOfTimesLeftToBeSignaled = count, numberOfTimesToBeSignaled = count,
          Evaluate = TimesEvaluate, Register = TimesRegister, Unregister = TimesUnregister, SetRepeating = SetRepeatingFlag}
end

function _GetLastNonNilArrayElement(array)
  local count = 0
  while array[count + 1] ~= nil do
    count = count + 1
  end
  return count
end

-- The filters of All and Any: the arguments, or one table holding them.
local function GroupFilters(name, ...)
  local count = select("#", ...)
  local filters = {...}
  if count == 1 then
    local group = filters[1]
    assert(type(group) == "table" and group.isValid == true and group[1] ~= nil and group[2] ~= nil,
           name .. "(...) received invalid group of events!")
    filters = group
    count = _GetLastNonNilArrayElement(group)
  end
  assert(count >= 2, name .. "(...) should be called with at least two filters as arguments!")
  return filters, count
end

local function AllContainedSignaled(filter, event)
  filter.ownerFilter.Evaluate(filter.ownerFilter, filter.containedIndex, event)
end

local function AllEvaluate(filter, index, event)
  if _GetLastNonNilArrayElement(filter.all) >= filter.containedFiltersCount then
    return
  end
  filter.all[index] = event
  if _GetLastNonNilArrayElement(filter.all) >= filter.containedFiltersCount then
    local all = filter.all
    filter.all = {}
    lschFilterSignaled(filter, {all = all})
  end
end

local function AllRegister(filter)
  assert(type(filter.OnSignaled) == "function", "All(...), ('OnSignaled' function not provided)")
  for i = 1, filter.containedFiltersCount do
    local contained = filter.filters[i]
    assert(type(contained) == "table" and contained.isValid == true, "All(...), invalid filter provided!")
    assert(type(contained.Register) == "function", "All(...), invalid filter provided (missing 'Register' function)!")
    contained.containedIndex = i
    contained.ownerFilter = filter
    contained.OnSignaled = AllContainedSignaled
    contained.Register(contained)
  end
end

local function AllUnregister(filter)
  for i = 1, filter.containedFiltersCount do
    local contained = filter.filters[i]
    assert(type(contained.Unregister) == "function", "All(...), invalid filter provided (missing 'Unregister' function)!")
    contained.Unregister(contained)
  end
end

local function AllSetRepeating(filter)
  for i = 1, filter.containedFiltersCount do
    local contained = filter.filters[i]
    assert(type(contained.SetRepeating) == "function", "All(...), invalid filter provided (missing 'SetRepeating' function)!")
    contained.SetRepeating(contained)
  end
end

function All(...)
  local filters, count = GroupFilters("All", ...)
  return {isValid = true, filters = filters, all = {}, containedFiltersCount = count, Evaluate = AllEvaluate,
          Register = AllRegister, Unregister = AllUnregister, SetRepeating = AllSetRepeating}
end

local function AnyContainedSignaled(filter, event)
  local owner = filter.ownerFilter
  if owner.shouldNotSignalAgain == true then
    return
  end
  local any = {}
  any[filter.containedIndex] = event
  lschFilterSignaled(owner, {any = any, signaled = event, signaledIndex = filter.containedIndex})
  if owner.shouldRepeat ~= true then
    owner.Unregister(owner)
    owner.shouldNotSignalAgain = true
  end
end

local function AnyRegister(filter)
  assert(type(filter.OnSignaled) == "function", "Any(...), ('OnSignaled' function not provided)")
  for i = 1, filter.containedFiltersCount do
    local contained = filter.filters[i]
    assert(type(contained) == "table" and contained.isValid == true and type(contained.Register) == "function",
           "Any(...), invalid filter provided!")
    contained.containedIndex = i
    contained.ownerFilter = filter
    contained.OnSignaled = AnyContainedSignaled
    contained.Register(contained)
  end
end

local function AnyUnregister(filter)
  for i = 1, filter.containedFiltersCount do
    local contained = filter.filters[i]
    assert(type(contained.Unregister) == "function", "Any(...), invalid filter provided (missing 'Unregister' function)!")
    contained.Unregister(contained)
  end
end

local function AnySetRepeating(filter)
  filter.shouldRepeat = true
  for i = 1, filter.containedFiltersCount do
    local contained = filter.filters[i]
    assert(type(contained.SetRepeating) == "function", "Any(...), invalid filter provided (missing 'SetRepeating' function)!")
    contained.SetRepeating(contained)
  end
end

function Any(...)
  local filters, count = GroupFilters("Any", ...)
  return {isValid = true, filters = filters, containedFiltersCount = count, Register = AnyRegister,
          Unregister = AnyUnregister, SetRepeating = AnySetRepeating}
end

-- Constructs -------------------------------------------------------------------

local function WaitSignaled(filter, event)
  filter.receivedEvent = event
  lschResumeCoroutine(filter.coThis)
end

function Wait(filter)
  if filter == false then
    return
  end
  assert(type(filter) == "table" and filter.isValid == true and type(filter.Register) == "function",
         "Wait was provided with invalid filter!")
  assert(filter.shouldRepeat ~= true, "OnEvery construct should not be used with 'Wait' construct!")
  filter.coThis = coroutine.running()
  filter.OnSignaled = WaitSignaled
  filter.Register(filter)
  coroutine.yield()
  filter.Unregister(filter)
  return filter.receivedEvent
end

WaitForever = coroutine.yield

function On(filter)
  assert(type(filter) == "table" and filter.isValid == true, "Invalid filter parameter given to On function!")
  filter.readyForRunHandled = true
  return filter
end

function OnEvery(filter)
  assert(type(filter) == "table" and filter.isValid == true, "Invalid filter parameter given to OnEvery function!")
  filter.SetRepeating(filter)
  filter.readyForRunHandled = true
  return filter
end

local function RunHandledSignaled(filter, event)
  RunInNewCoroutine(filter.handlerFunc, event)
end

function RunHandled(func, ...)
  assert(type(func) == "function", "First argument to RunHandled must be a function!")
  local count = select("#", ...)
  local pairs_ = {...}
  assert(count >= 1, "RunHandled should have at least one handler filter handler function pair!")
  assert(count % 2 == 0, "invalid handler arguments to RunHandled!")
  for i = 1, count, 2 do
    local handler = (i + 1) / 2
    local filter, func_ = pairs_[i], pairs_[i + 1]
    assert(type(filter) == "table" and type(func_) == "function", "RunHandled - handler " .. handler .. " is invalid!")
    assert(filter.readyForRunHandled == true,
           "Invalid handler filter (" .. handler .. ") passed to RunHandled! (Did you forget to use On or OnEvery?)")
    filter.handlerFunc = func_
    filter.OnSignaled = RunHandledSignaled
    filter.Register(filter)
  end
  func()
  for i = 1, count, 2 do
    local filter = pairs_[i]
    assert(type(filter.Unregister) == "function",
           "RunHandled - handler " .. ((i + 1) / 2) .. " is invalid (missing 'Deregister' function)!")
    filter.Unregister(filter)
  end
end

function CallOnGroup(group, name, ...)
  assert(type(group) == "table")
  assert(type(name) == "string")
  for _, member in pairs(group) do
    member[name](member, ...)
  end
end
)lua";
