// What a procedural pose costs per humanoid per frame: the plain walk against the motions that keep the
// body on the ground by working out its lowest point.
#include <benchmark/benchmark.h>

#include "engine/anim/ProceduralPose.hpp"

namespace {

using engine::PoseMotion;

void BM_Pose(benchmark::State& state, PoseMotion motion, bool loop) {
    float t = 0.0f;
    for (auto _ : state) {
        engine::Pose pose = engine::ProceduralPose::Evaluate(motion, t, loop, 1.2f);
        benchmark::DoNotOptimize(pose);
        t = t + 0.013f < 1.0f ? t + 0.013f : 0.0f; // one-shots too, through their whole course
    }
}

BENCHMARK_CAPTURE(BM_Pose, Walk, PoseMotion::Walk, true);
BENCHMARK_CAPTURE(BM_Pose, HopOnLeftLeg, PoseMotion::HopOnLeftLeg, true);
BENCHMARK_CAPTURE(BM_Pose, CrawlWithoutLegs, PoseMotion::CrawlWithoutLegs, true);
BENCHMARK_CAPTURE(BM_Pose, GetUpFaceDown, PoseMotion::GetUpFaceDown, false);
BENCHMARK_CAPTURE(BM_Pose, Wait, PoseMotion::Wait, true);
BENCHMARK_CAPTURE(BM_Pose, HeadShotRecoil, PoseMotion::HeadShotRecoil, false);

} // namespace

BENCHMARK_MAIN();
