// Plays one effect and then the first track through the sound bank, for the
// sound test to record with OpenAL's wave driver.
#include "res/SoundBank.h"

#include <chrono>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    {
        wirl::SoundBank bank(argv[1]);
        bank.applyVolumes(1.f, 1.f, 1.f);
        bank.play(wirl::Sound::Win);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        bank.playSong(9);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    return 0;
}
