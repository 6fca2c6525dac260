// Render tests' comparison of a drawn picture with a committed reference picture: the difference
// measure, and the check that writes the picture for a look (or rewrites the reference on request).
#pragma once

#include <string>

#include "platform/gles/FrameImage.hpp"

namespace ImageCompare {

struct ImageDifference {
    // Mean absolute difference per channel, 0..255.
    double Mean = 0;
    // Share of pixels with some channel off by more than 32.
    double FarOff = 0;
};
// Pictures of different sizes (or empty ones) differ completely.
ImageDifference Compare(const Engine::FrameImage& a, const Engine::FrameImage& b);

// Where a check finds its reference and leaves its picture.
struct ReferenceFile {
    // Folder of the references under the source tree, e.g. "tests/gamerender/reference".
    std::string Folder;
    // The reference is <Folder>/<Name>.png.
    std::string Name;
    // The drawn picture is written here (beside the test binary) for a look.
    std::string LookPath;
};

// Records a test failure unless the picture is within the render tests' tolerance of the reference in
// $PELLO_SOURCE_DIR/<Folder>/<Name>.png; PELLO_UPDATE_REFERENCES=1 rewrites the reference instead.
void ExpectMatchesReference(const Engine::FrameImage& image, const ReferenceFile& file);

} // namespace ImageCompare
