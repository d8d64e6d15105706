-- Picks the CPU speed, GPU speed and GPU memory levels (0 Lowest to 4
-- Ultra) from what the system report found, executes their preset files and
-- records the choice in prj_strLastAutoDetectSetup. It chooses anew only
-- when that record is "*" (or nothing was chosen yet); otherwise the levels
-- stay as the player left them.
if prj_strLastAutoDetectSetup ~= "*" and prj_strLastAutoDetectSetup ~= "" then
  return
end

-- The highest level whose limit the value reaches; the unknown (0) value
-- gives Medium.
local function pick(value, limits)
  if value <= 0 then
    return 2
  end
  local level = 0
  for i = 1, 4 do
    if value >= limits[i] then
      level = i
    end
  end
  return level
end

local cpu = pick(sys_ctCPUCores * sys_iCPUMHz, {2000, 4000, 8000, 16000})
local memory = pick(gfx_ulVideoMemoryMB, {256, 512, 1024, 2048})
-- The speed of the graphics follows its memory, held back by a small
-- system memory.
local gpu = memory
local ram = pick(sys_slRAMPhysMB, {1024, 2048, 4096, 8192})
if ram < gpu then
  gpu = ram
end

local config = "Content/BrovikVimo/Config/"
prj_iCPUSpeed = cpu
menExecuteCvars(config .. "CPU-QL" .. (cpu + 1) .. ".cfg")
prj_iGPUSpeed = gpu
menExecuteCvars(config .. "GPU-QL" .. (gpu + 1) .. ".cfg")
prj_iGPUMemory = memory
menExecuteCvars(config .. "TEX-QL" .. (memory + 1) .. ".cfg")
prj_strLastAutoDetectSetup = "CPU=" .. cpu .. ", GPU=" .. gpu .. ", TEX=" .. memory
