#pragma once
// The tape measure: a held tool with which the local player marks a rectangle of tiles on the ground
// and reads its size, or shows the working reach of a sprinkler-like object. It is the local player's
// alone: nothing is sent and nothing saved. One TapeMeasureManager in the scene keeps the measurement
// and a pool of ground markers, one per tile of the rectangle; the marker at the far corner carries the
// size label ("5 x 3").
//
// Successive uses go: start (the far corner follows the tile marker), keep, clear, start, ... A use
// aimed at a measurable object while nothing is shown shows its reach instead; the next use clears it.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class CharMovement;
class Text;

/// One ground marker: a square on a tile and, on the labelled corner, the size over it.
class TapeMeasureSquare : public Behaviour {
public:
    /// The floating label (its two texts, shadow and face, show the same words).
    Ref<Object> labelTemplate;
    FIELDS(labelTemplate)

    Ref<Text> sizeText, secondSizeText;

    /// Moves the marker onto tile (x, y), shows it and gives the labels the text.
    void setPosition(int x, int y, const std::string& text);
    void fillSize(const std::string& text);
    /// Only one marker of a rectangle shows its label, so the size reads once and clearly.
    void showLabel(bool shown);
    bool labelShown() const { return labelShown_; }
    const std::string& text() const { return text_; }

    void onDestroy() override;

private:
    void makeLabel();
    Ref<Object> label_;
    std::string text_;
    bool labelShown_ = false;
};

class TapeMeasureManager : public Behaviour {
public:
    static TapeMeasureManager* manage;
    /// The farthest the far corner goes from the start, in world units (30 tiles).
    static constexpr float kMaxReach = 60;

    /// The marker template.
    Ref<Object> squareTemplate;
    FIELDS(squareTemplate)

    std::vector<Ref<TapeMeasureSquare>> squares;
    bool currentlyMessuring = false;
    bool measurementSaved = false;
    vec3 startPos{0}, endPos{0};
    int lastMeasurement = 0;

    /// The tool's one action.
    void useTapeMeasure();
    bool IsOnMesurableTileObject() const;
    void MesureTileObjectRange();
    void ShowTileObjectDistance(vec3 objectPosition, int tileDistance, int tileObjectId);
    void startMeasurement();
    void stopMeasurement();
    void clearTapeMeasure();
    bool isCurrentlyMeasuring() const { return currentlyMessuring; }
    void drawMessureSquares(vec3 start, vec3 end);
    TapeMeasureSquare* getFreeSquare(int index);
    /// The reach in tiles shown around an object, or 0 for one that has none.
    static int rangeOfObject(int tileObjectId);
    /// How many markers the last drawing used (the rest of the pool is hidden).
    int squaresShown() const { return shown_; }

    void onCreate() override;
    void onDestroy() override;

private:
    Routine measuringRoutine();
    static vec3 highlighterPosition();
    int shown_ = 0;
};

/// On the held tape measure: the use moment of its clip measures (on the holder's own peer) and
/// clicks the tape (on every peer).
class UseTapeMeasure : public Behaviour {
public:
    Ref<CharMovement> myChar;
    void doDamageNow();
    void onCreate() override;
    void onDisable() override;
};

} // namespace fm
