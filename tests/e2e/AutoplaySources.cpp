// The autoplay driver is part of the executable, not of a library: compile it in here.
#include "app/AutoplayDriver.cpp"
#include "app/AutoplayPolicy.cpp"
#include "app/AutoplayRecorder.cpp"
#include "app/AutoplayScreen.cpp"
#include "app/AutoplaySummary.cpp"
#include "app/FrameStats.cpp"
#include "app/ScratchStore.cpp"
// The stress scene, for the steady-horde test, with the counting allocator it reports from.
#include "app/AllocationCounting.cpp"
#include "app/StressScene.cpp"
// The level game's driver.
#include "app/LevelAutoplayDriver.cpp"
#include "app/LevelAutoplayPolicy.cpp"
#include "app/LevelAutoplayRecorder.cpp"
#include "app/LevelAutoplayScreen.cpp"
#include "app/LevelAutoplaySummary.cpp"
