// The frames of a played run, each tagged with the step of the level it showed, and the printed table
// of what each step costs to draw: draw calls, texture uploads, the render call's CPU time.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What is on screen.
enum class StepOnScreen { Boot, StepOne, Flight, StepTwo, StepThree, WinScreen, LevelEnd, Wardrobe, Count };

struct StepFrame {
    StepOnScreen Step = StepOnScreen::Boot;
    // Levels played before this frame's; the frames after the last level played count past the end.
    int Level = 0;
    int DrawCalls = 0;
    // Triangles of the visible meshes.
    int Triangles = 0;
    int TextureUploads = 0;
    // Thread CPU time of the render call, nanoseconds.
    double CpuNs = 0;
    // Wall time of the render call and the wait for the GPU to finish the frame, nanoseconds.
    double WallNs = 0;
    // Paint layers of visible objects painted this frame, and those of them the frame did not upload.
    int PaintedLayers = 0;
    int PaintUnshown = 0;
};

// Where the run's uploads and unshown paint came from, by step and texture.
struct UploadOrigins {
    std::map<std::pair<StepOnScreen, std::string>, int> Uploads;
    std::map<std::pair<StepOnScreen, std::string>, int> PaintUnshown;
    long NamedUploads = 0;
};

class StepsReport {
public:
    static const char* Name(StepOnScreen step);
    // A short name for file names.
    static const char* Slug(StepOnScreen step);

    // One row per step; levels is how many levels the run played.
    static void PrintTable(const std::vector<StepFrame>& frames, int levels);
    // The frames that cost the render call most, with their step and place in the run.
    static void PrintWorstFrames(const std::vector<StepFrame>& frames, size_t count);
    // Which textures were uploaded in which step, against the renderer's own count.
    static void PrintOrigins(const std::vector<StepFrame>& frames, const UploadOrigins& origins);
    // Every frame as one CSV line, for a closer look; false when the file cannot be written.
    static bool WriteCsv(const std::vector<StepFrame>& frames, const std::string& path);
};
