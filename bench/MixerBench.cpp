// CPU cost of mixing: one second of 48 kHz stereo with the load of a busy moment in the game
// (two music streams cross-fading, a voice line, two effects), as a fraction of real time.
#include "engine/audio/Mixer.hpp"
#include "support/Figures.hpp"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <vector>

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(HF_SOURCE_DIR) / "tests/fixtures/audio";

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_MixOneSecond(benchmark::State& state) {
    using engine::AudioClip;
    engine::Mixer mixer;
    auto master = mixer.addGroup("vol");
    auto music = mixer.addGroup("volMusic", master);
    mixer.setFloat("vol", -5);
    mixer.setFloat("volMusic", -10);

    // A stereo stream at the device rate and a mono one that is resampled; the cached clips as the
    // effects and voices are.
    struct Play {
        const char* file;
        AudioClip::Load how;
        engine::Mixer::GroupId group;
    };
    const Play plays[] = {
        {"tone-48k-stereo.ogg", AudioClip::Load::Streamed, music},
        {"tone-22k-mono.ogg", AudioClip::Load::Streamed, music},
        {"tone-22k-mono.ogg", AudioClip::Load::Cached, master},
        {"tone-48k-stereo.ogg", AudioClip::Load::Cached, master},
        {"tone-48k-stereo.ogg", AudioClip::Load::Cached, master},
    };
    std::vector<engine::AudioSource> sources;
    for (const auto& p : plays) {
        auto source = mixer.createSource(p.group);
        source.setClip(AudioClip::load(kFixtures / p.file, p.how));
        source.setLoop(true);
        source.play();
        sources.push_back(source);
    }

    constexpr int kBlock = 1024;
    std::vector<float> out(2 * kBlock);
    double cpu = 0;
    int64_t seconds = 0;
    for (auto _ : state) {
        double start = cpuSeconds();
        for (int done = 0; done < engine::Mixer::kSampleRate; done += kBlock) {
            // A level moves every block, as during a fade.
            mixer.setFloat("vol", -5.f - float(done % 7));
            mixer.render(out.data(), kBlock);
        }
        benchmark::DoNotOptimize(out.data());
        cpu += cpuSeconds() - start;
        ++seconds;
    }
    bench::figure("mix_realtime_fraction", cpu / double(seconds), "ratio");
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

} // namespace
