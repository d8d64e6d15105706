-- Measures two seconds of frames as soon as the project has loaded (run with
-- "+exec Content/BrovikVimo/Config/SampleBenchmark.lua"); the run ends by
-- itself and logs its report.
RunAsync(function()
  Wait(CustomEvent("Project_Loaded"))
  bmkStartBenchmarking(0, 2)
end)
