#include "launcher/launcher_model.h"

#include <gtest/gtest.h>

namespace obleg::launcher {
namespace {

TEST(LauncherModel, EnabledStatesFollowTheOptionButtons) {
  LauncherModel model("/srv/");
  EXPECT_FALSE(model.mode().has_value());
  // At start no option is set: the single option is chosen.
  EnabledStates states = model.updateEnabledStates();
  EXPECT_EQ(model.mode(), AnalysisMode::single);
  EXPECT_TRUE(states.singleControls);
  EXPECT_FALSE(states.multiControls);

  model.chooseMode(AnalysisMode::multi);
  states = model.updateEnabledStates();
  EXPECT_FALSE(states.singleControls);
  EXPECT_TRUE(states.multiControls);

  model.chooseMode(AnalysisMode::single);
  states = model.updateEnabledStates();
  EXPECT_TRUE(states.singleControls);
  EXPECT_FALSE(states.multiControls);
}

// The "Kronika" button takes clicks only while a chronicle page is known, in either mode.
TEST(LauncherModel, ChronicleButtonOnlyWithAChroniclePage) {
  LauncherModel model("/srv/");
  EXPECT_FALSE(model.updateEnabledStates().chronicleButton);
  model.setChroniclePage("/srv/kronika.html");
  EXPECT_TRUE(model.updateEnabledStates().chronicleButton);
  model.chooseMode(AnalysisMode::multi);
  EXPECT_TRUE(model.updateEnabledStates().chronicleButton);
  model.setChroniclePage("");
  EXPECT_FALSE(model.updateEnabledStates().chronicleButton);
}

TEST(LauncherModel, NewestLinkFirstRemoveAndClear) {
  LauncherModel model("/srv/");
  model.addLink("A");
  model.addLink("B");
  model.addLink("C");
  EXPECT_EQ(model.links(), (std::vector<std::string>{"C", "B", "A"}));
  model.addLink("");  // nothing is checked
  EXPECT_EQ(model.links(), (std::vector<std::string>{"", "C", "B", "A"}));

  model.removeLink(std::nullopt);  // no selection
  model.removeLink(4);             // past the end
  EXPECT_EQ(model.links().size(), 4u);
  model.removeLink(2);
  EXPECT_EQ(model.links(), (std::vector<std::string>{"", "C", "A"}));
  model.removeLink(0);
  EXPECT_EQ(model.links(), (std::vector<std::string>{"C", "A"}));

  model.clearLinks();
  EXPECT_TRUE(model.links().empty());
}

TEST(LauncherModel, PastedTextSplitsIntoOneTrimmedLinkPerLine) {
  struct Case {
    const char* pasted;
    std::vector<std::string> links;
  };
  const Case cases[] = {
      {"http://a/1", {"http://a/1"}},
      {"http://a/1\nhttp://a/2\n", {"http://a/1", "http://a/2"}},
      // Blank lines, spaces and tabs around the links, as copied from a forum post.
      {"\n  http://a/1\t\n\n\t \nhttp://a/2  \n   \n", {"http://a/1", "http://a/2"}},
      // Windows and old Mac line ends.
      {"http://a/1\r\nhttp://a/2\rhttp://a/3", {"http://a/1", "http://a/2", "http://a/3"}},
      // Blanks inside a line stay: the download decides what such a link is.
      {" http://a/1 x \n", {"http://a/1 x"}},
      {" \t\r\n\n", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitPastedLinks(c.pasted), c.links) << c.pasted;

  // Each link is added as "Dodaj link" would add it: the last pasted on top,
  // above the links already listed.
  LauncherModel model("/srv/");
  model.addLink("old");
  EXPECT_EQ(model.addPastedLinks("A\n\n\tB \nC\n"), 3u);
  EXPECT_EQ(model.links(), (std::vector<std::string>{"C", "B", "A", "old"}));
  EXPECT_EQ(model.addPastedLinks("\n \n"), 0u);
  EXPECT_EQ(model.links().size(), 4u);
}

TEST(LauncherModel, RequestCopiesWhatTheWindowHolds) {
  LauncherModel model("/srv/wojna/");
  model.updateEnabledStates();
  model.setSingleLink(" http://a/1 ");
  model.addLink("x");
  model.addLink("y");
  model.setShowVideo(true);
  model.setFolderText("/srv/inna");
  model.chooseMode(AnalysisMode::multi);

  const AnalysisRequest request = model.request();
  EXPECT_EQ(request.mode, AnalysisMode::multi);
  EXPECT_EQ(request.singleLink, " http://a/1 ");  // trimmed by the analysis, not here
  EXPECT_EQ(request.listedLinks, (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(request.folderText, "/srv/inna");
  EXPECT_TRUE(request.showVideo);
  EXPECT_FALSE(request.showReport);
}

}  // namespace
}  // namespace obleg::launcher
