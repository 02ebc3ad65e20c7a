#pragma once

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Game {

// Player 2 of the two-player campaign. The campaign levels are laid out for one player; when two people
// play one, a second human fighter joins player 1 on its side, in a hero no enemy of the level wears, with
// a health bar of its own, and steers with player 2's joystick and keys.
namespace CampaignPartner {

// Adds the partner unless the scene already has a fighter for player 2; the partner, or nothing.
Engine::SceneObject* Join(Engine::Scene& scene);

} // namespace CampaignPartner

} // namespace Game
