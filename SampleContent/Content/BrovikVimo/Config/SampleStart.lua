-- Starts the sample level as soon as the project has loaded (run with
-- "+exec Content/BrovikVimo/Config/SampleStart.lua").
RunAsync(function()
  Wait(CustomEvent("Project_Loaded"))
  jorrStartGame("Content/BrovikVimo/Levels/Sample/Sample.wld")
end)
