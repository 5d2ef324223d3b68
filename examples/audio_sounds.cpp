// audio_sounds: plays the game's synthesised sounds over the background music.
//   example_audio_sounds [--frames N] [--wav-dir DIR] [--headless]
// Without a sound device it runs the same timeline silently. --wav-dir writes each sound as a
// WAV file for listening elsewhere. --headless is accepted for the example runner (no window).

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/wav_file.h"

using namespace engine::audio;

int main(int argc, char** argv) {
    int frames = 12 * 60;
    std::filesystem::path wav_dir;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--wav-dir") && i + 1 < argc) wav_dir = argv[++i];
    }

    // ---- Init
    AudioSystem audio;
    struct Sound {
        const char* name;
        PcmData pcm;
    } sounds[] = {
        {"music", synth::BackgroundMusic()},      {"engine_hum", synth::EngineHum(45)},
        {"point_chime", synth::PointChime()},     {"level_complete", synth::LevelCompleteJingle()},
        {"level_fail", synth::LevelFailJingle()}, {"thunder", synth::ThunderRumble(1)},
    };
    ClipId clips[6];
    for (int i = 0; i < 6; ++i) {
        clips[i] = audio.CreateClip(sounds[i].pcm, sounds[i].name);
        std::printf("%-15s %6.2f s\n", sounds[i].name, sounds[i].pcm.Length_s());
        if (!wav_dir.empty()) {
            std::filesystem::create_directories(wav_dir);
            SaveWav(wav_dir / (std::string(sounds[i].name) + ".wav"), sounds[i].pcm);
        }
    }
    audio.SetSettings({.music_volume = 0.6f, .effects_volume = 1.0f, .muted = false});
    const SourceId music = audio.CreateSource({.clip = clips[0], .category = AudioCategory::Music, .loop = true});
    const SourceId engine = audio.CreateSource({.clip = clips[1], .volume = 0.3f, .loop = true});
    const SourceId fx = audio.CreateSource({});
    audio.Play(music);
    audio.Play(engine);

    // ---- Frame loop: a fixed 60 Hz clock; in real time only when someone can hear it.
    constexpr double kFrame_s = 1.0 / 60.0;
    for (int frame = 0; frame < frames; ++frame) {
        // Update: a timeline of cues, one per couple of seconds.
        switch (frame) {
            case 30: audio.PlayOneShot(fx, clips[2]); break;
            case 90: audio.SetClip(fx, clips[3]); audio.Play(fx); break;
            case 240: audio.SetClip(fx, clips[4]); audio.Play(fx); break;
            case 360: audio.PlayOneShot(fx, clips[5]); break;
            case 480: audio.PlayOneShot(fx, clips[2]); audio.PlayOneShot(fx, clips[2], 0.5f); break;
            default: break;
        }
        audio.Update(kFrame_s);

        // "Draw": a status line twice a second.
        if (frame % 30 == 0) {
            std::printf("t=%5.2f s  voices %d  jingle %s  one-shots %d\n", audio.Time_s(), audio.VoicesPlaying(),
                        audio.IsPlaying(fx) ? "on " : "off", audio.OneShotsPlaying(fx));
        }
        if (audio.HasDevice()) SDL_Delay(16);
    }

    // ---- De-init: the AudioSystem closes the device.
    std::printf("done: %s\n", audio.HasDevice() ? "played on the sound device" : "ran silently");
    return 0;
}
