#pragma once
#include "NetButton.h"
#include "board/BoardRandom.h"
#include "board/Segment.h"

#include <SFML/System/Vector2.hpp>
#include <array>
#include <cstdint>
#include <vector>

namespace wirl {

// The maze (type code 23): a random path through a grid, split over three
// layers of which one is shown at a time. While powered, the player walks a
// marker through it with four buttons; every bump into a wall is a strike.
class MazeSegment : public Segment, public NetButtonOwner {
public:
    // Three wall grids, gridSize x gridSize, row by row: true = wall in that layer.
    std::array<std::vector<bool>, 3> layers;
    bool buttonsCreated = false;
    std::uint32_t strikes = 0;
    std::int32_t gridSize = 20;
    float cellSize = 35.f;
    sf::Vector2i marker{0, 0};
    sf::Vector2i startCell{0, 0};
    // The goal is the cell (goalBounds - 1).
    sf::Vector2i goalBounds{20, 20};
    sf::Vector2f gridOffset{50.f, 50.f};
    std::int32_t shownLayer = 0;
    // Up, down, right, left.
    std::array<NetButton*, 4> buttons{};

    // Starts as solid walls; the maze is built from the level's random
    // numbers when the segment first joins a level.
    MazeSegment();
    ~MazeSegment() override;

    void draw(sf::RenderTarget& target) override;
    // Drawn beyond the body: never skipped for being out of view.
    bool drawnNearBody() const override { return false; }
    void storeBaseSize() override;
    void reloadTextures() override;
    void createNodes() override;
    void appendState(std::string& out) const override;
    void onInputChanged(IONode& node) override;
    std::int32_t onClick(float x, float y) override;
    void onButton(NetButton& button) override;
    sf::FloatRect getBodyBounds() override;

    void forgetButton(NetButton& button) override;
    void setLevel(Level* level) override;

    // Builds a new random maze.
    void generate(BoardRandom& random);
    bool generated = false;
    bool isFree(std::int32_t x, std::int32_t y) const;
    bool isWall(int layer, std::int32_t x, std::int32_t y) const;
    void setWall(int layer, std::int32_t x, std::int32_t y, bool wall);
    void updateOutputs();
    void playMoveSound(bool denied);
    void ensureButtons();
    bool powered() const;
    sf::Vector2i goalCell() const { return goalBounds - sf::Vector2i(1, 1); }
};

} // namespace wirl
