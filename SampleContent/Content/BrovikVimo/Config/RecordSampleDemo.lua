-- Records the sample level's first twelve seconds into
-- "Content/BrovikVimo/Demos/Sample.dem" (run with "+level
-- Content/BrovikVimo/Levels/Sample/Sample.wld +exec
-- Content/BrovikVimo/Config/RecordSampleDemo.lua"); "+prj_demo 1
-- +gam_strDemoToPlay Content/BrovikVimo/Demos/Sample.dem" plays it back.
RunAsync(function()
  Wait(CustomEvent("Project_Loaded"))
  Wait(Delay(1))
  StartDemoRecording("Content/BrovikVimo/Demos/Sample.dem")
  Wait(Delay(12))
  StopDemoRecording()
end)
