/*
 * Checks that the shared layout constants fit together: the change list and the button both lie
 * inside the window, with the button below the list.
 */
#include "updater/update_window_layout.h"

#include <gtest/gtest.h>

namespace obleg::updater {
namespace {

TEST(UpdateWindowLayout, TheButtonLiesBelowTheChangeListInsideTheWindow) {
  const platform::ControlBox window{0, 0, kUpdateWindowWidth, kUpdateWindowHeight};
  EXPECT_TRUE(platform::contains(window, kChangeViewBox));
  EXPECT_TRUE(platform::contains(window, kUpdateButtonBox));
  // With the values shown, the list ends at 10 + 430 = 440, so the button's y of 445 passes.
  EXPECT_GE(kUpdateButtonBox.y, kChangeViewBox.y + kChangeViewBox.h);
}

}  // namespace
}  // namespace obleg::updater
