#include "launcher/launcher_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace obleg::launcher {
namespace {

// Both toolkits find a control's row by its value: a row out of place or
// twice would wire a handler or a text to the wrong control.
TEST(LauncherLayout, EachControlIsTheRowOfItsValue) {
  const LauncherLayout& layout = launcherLayout();
  for (std::size_t row = 0; row < layout.size(); ++row) {
    EXPECT_EQ(static_cast<std::size_t>(layout[row].control), row) << "row " << row;
  }
}

TEST(LauncherLayout, EveryControlLiesInsideTheWindowWithARealSize) {
  for (const ControlLayout& row : launcherLayout()) {
    SCOPED_TRACE(std::string("control ") + std::to_string(static_cast<int>(row.control)));
    EXPECT_GT(row.box.w, 0);
    EXPECT_GT(row.box.h, 0);
    EXPECT_TRUE(platform::contains({0, 0, kLauncherWidth, kLauncherHeight}, row.box));
  }
}

// The toolkits draw no text on fields, lists and views: one given there
// would be lost, and every other kind shows its text.
TEST(LauncherLayout, OnlyKindsThatShowATextHaveOne) {
  for (const ControlLayout& row : launcherLayout()) {
    SCOPED_TRACE(std::string("control ") + std::to_string(static_cast<int>(row.control)));
    const bool textless = row.kind == ControlKind::editField || row.kind == ControlKind::listBox ||
                          row.kind == ControlKind::textView;
    EXPECT_EQ(std::string(row.text).empty(), textless);
  }
}

// The list's items begin below the entry field lying over its top strip,
// which is created after the list so that it lies on top and takes the clicks.
TEST(LauncherLayout, TheLinkEntryFieldCoversTheTopStripOfTheLinkList) {
  const platform::ControlBox list = launcherControl(LauncherControl::linkList).box;
  const platform::ControlBox entry = launcherControl(LauncherControl::linkEntry).box;
  EXPECT_TRUE(platform::contains(list, entry));
  EXPECT_EQ(entry.y, list.y);
  EXPECT_EQ(entry.h, kLinkListTopInset);
  EXPECT_GT(LauncherControl::linkEntry, LauncherControl::linkList);
}

// Controls that take clicks or typing lie apart, so that none takes another's
// clicks; only the link entry field lies over the list, by design.
TEST(LauncherLayout, ControlsThatTakeInputDoNotOverlap) {
  auto takesInput = [](ControlKind kind) {
    return kind == ControlKind::optionButton || kind == ControlKind::checkBox ||
           kind == ControlKind::editField || kind == ControlKind::listBox ||
           kind == ControlKind::pushButton;
  };
  auto overlap = [](platform::ControlBox a, platform::ControlBox b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  const LauncherLayout& layout = launcherLayout();
  for (std::size_t i = 0; i < layout.size(); ++i) {
    for (std::size_t j = i + 1; j < layout.size(); ++j) {
      if (!takesInput(layout[i].kind) || !takesInput(layout[j].kind)) continue;
      if (layout[i].control == LauncherControl::linkList &&
          layout[j].control == LauncherControl::linkEntry) {
        continue;
      }
      EXPECT_FALSE(overlap(layout[i].box, layout[j].box)) << "rows " << i << " and " << j;
    }
  }
}

}  // namespace
}  // namespace obleg::launcher
