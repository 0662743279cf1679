#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/sound/alsa_device.h"
#include "testing/recording_speaker.h"

namespace platform {
namespace {

// Everything written to standard error (the file descriptor, as ALSA writes it) while alive.
class StderrCapture {
 public:
  StderrCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~StderrCapture() { std::fclose(file_); }
  std::string finish() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  std::FILE* file_;
  int saved_;
};

// ALSA configurations under which the default device cannot be opened: none defined at all,
// and one on a sound card that does not exist.
class AlsaWithoutDevice : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    path_ = testing::TempDir() + "alsa_without_device.conf";
    std::ofstream(path_) << GetParam();
    setenv("ALSA_CONFIG_PATH", path_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ALSA_CONFIG_PATH");
    std::remove(path_.c_str());
  }
  std::string path_;
};

TEST_P(AlsaWithoutDevice, TonesGoToTheFallbackInOrderAndNothingIsPrinted) {
  RecordingSpeaker fallback;
  StderrCapture err;
  {
    AlsaSpeaker speaker(fallback);
    speaker.tone(250, 5);
    speaker.tone(350, 7);
    speaker.tone(250, 0.7f);
  }
  EXPECT_EQ(err.finish(), "");
  const std::vector<RecordingSpeaker::Tone> expected{{250, 5}, {350, 7}, {250, 0.7f}};
  EXPECT_EQ(fallback.tones, expected);
}

INSTANTIATE_TEST_SUITE_P(Configs, AlsaWithoutDevice,
                         testing::Values("", "pcm.!default { type hw card Missing }\n"));

}  // namespace
}  // namespace platform
