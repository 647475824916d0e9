// The run's last step: recording the war into the chronicle database that
// the wars of one archive share, in the folder holding the war folder.
#pragma once

#include <chrono>
#include <filesystem>

#include "chronicle/model/war_record.h"
#include "platform/console.h"

namespace obleg::analyzer {

// Records `war` into kronika.sqlite in the folder holding `warFolder`, and
// says on the console where, or why it could not (noting a failure, so that
// the program ends with a non-zero exit code). Another run recording at the
// same time is waited for, up to `busyWait`. True when recorded.
bool recordInChronicle(const chronicle::WarRecord& war, const std::filesystem::path& warFolder,
                       platform::Console& console,
                       std::chrono::milliseconds busyWait = std::chrono::minutes(10));

// Writes the chronicle's pages from the database beside `warFolder` (after
// recording) and says on the console where they are, or why they could not
// be written (noting a failure).
void writeChroniclePages(const std::filesystem::path& warFolder, platform::Console& console);

}  // namespace obleg::analyzer
