// Shared checks of the confetti tests: which confetti colour a piece wears, every particle system
// under an effect, and what a sampled flight must look like.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "art/Palette.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace ConfettiChecks {

// The index into the confetti colours of a piece's tint, none for a colour outside them.
inline std::optional<size_t> ColourIndex(const Engine::Color& tint) {
    const auto& palette = Velto::Art::Palette::Confetti;
    for (size_t i = 0; i < palette.size(); ++i)
        if (std::abs(palette[i].R - tint.R) + std::abs(palette[i].G - tint.G) +
                std::abs(palette[i].B - tint.B) <
            1e-3f)
            return i;
    return std::nullopt;
}

inline void CollectSystems(Engine::GameObject& object, std::vector<const Engine::ParticleSystem*>& systems) {
    if (const auto* system = object.GetComponent<Engine::ParticleSystem>())
        systems.push_back(system);
    for (const auto& child : object.Children())
        CollectSystems(*child, systems);
}

// Follows the pieces over a few samples: the colours thrown, the largest piece on screen and the
// pieces' mean height per sample.
class Flight {
public:
    // slope: tan of half the camera's vertical field of view; screenHeight in pixels.
    Flight(float slope, float screenHeight) : _slope(slope), _screenHeight(screenHeight) {}

    // depth: the piece's distance in front of the camera. Returns its size across on screen, in pixels.
    float Record(const Engine::Particle& particle, float depth) {
        const std::optional<size_t> colour = ColourIndex(particle.Tint);
        EXPECT_TRUE(colour.has_value()) << "a piece in a colour outside the confetti colours";
        if (colour.has_value())
            _colours.insert(*colour);
        // The piece's size over the view's height at its distance.
        const float side = particle.Size / (2.0f * depth * _slope) * _screenHeight;
        _largestPiece = std::max(_largestPiece, side);
        _height += particle.Position.y;
        ++_pieces;
        return side;
    }
    // Pieces recorded since the sample began.
    int Pieces() const { return _pieces; }
    void EndSample() {
        if (_pieces > 0)
            _meanHeights.push_back(_height / static_cast<float>(_pieces));
        _height = 0.0f;
        _pieces = 0;
    }

    // Every confetti colour, small paper pieces, and a rise over the paper that falls back towards it.
    void ExpectSmallPastelPiecesThatRiseAndFall() const {
        EXPECT_EQ(_colours.size(), Velto::Art::Palette::Confetti.size()) << "every confetti colour is thrown";
        EXPECT_LT(_largestPiece, _screenHeight * 0.03f) << "pieces stay small paper pieces";
        ASSERT_GE(_meanHeights.size(), 8u);
        const auto peak = std::max_element(_meanHeights.begin(), _meanHeights.end());
        EXPECT_GT(*peak, _meanHeights.front());
        EXPECT_LT(_meanHeights[7], *peak - 0.3f) << "the pieces fall back towards the paper";
    }

private:
    float _slope;
    float _screenHeight;
    std::set<size_t> _colours;
    float _largestPiece = 0.0f;
    std::vector<float> _meanHeights;
    float _height = 0.0f;
    int _pieces = 0;
};

} // namespace ConfettiChecks
