#pragma once
// The authored game scene, built in code: the objects, names, placements and components the
// game finds at run time. Layout (world units; the field lies in the plane y = 0):
//   "DataManager"       the progress store
//   "DivideGrid"        the grid at the origin, size 1: points x 1..19, z 5..39
//   "CameraRig"         at the origin; its child "Main Camera" (tag "MainCamera") rests at
//                       (10, 10, 20), orthographic, half-height 20, looking straight down
//                       with screen up = world +z: z 0..40 fills a portrait screen
//   "GameManager"       the game root, at the origin, with the direct children
//     "EnemyCreator"      the level builder; groups "group_enemy", "group_bomb",
//                         "group_effect", all at the origin so their frames are the world's
//     "player"            the launcher at (10, 0.5, 1.5), below the grid's first row;
//                         child 0 "arrow" (resting 3 units ahead) with its body "obj_arrow"
//     "vfx_mainMenu"      the start menu's background effect
//   "UIManager"         the screen controller
//   the app services    start-up settings, rewarded video, sign-in (ServicesScene.h)
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/scene/ServicesScene.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

class DataManager;
class DivideGrid;
class GameManager;
class PlayState;
class UIManager;
struct LevelCatalogue;

inline constexpr engine::Vec3 kLauncherPosition{10.0f, 0.5f, 1.5f};
inline constexpr engine::Vec3 kCameraRestPosition{10.0f, 10.0f, 20.0f};
inline constexpr float kCameraHalfHeight = 20.0f;

struct GameScene {
  engine::Handle<DataManager> dataManager;
  engine::Handle<DivideGrid> grid;
  engine::Handle<engine::Camera> camera;
  engine::Handle<GameManager> gameManager;
  // The same component as the play and the screens see it: its state, a level's start and end.
  engine::Handle<PlayState> play;
  engine::Handle<UIManager> uiManager;
  ServicesScene services;
};

// Builds the game scene into `scene`. The progress store loads at once, so the scene's
// Storage must already have its data directory (or none, to stay in memory).
// `levels` are the level descriptions the level builder carries out; the first form builds
// the shipped ones.
GameScene BuildGameScene(engine::Scene& scene);
GameScene BuildGameScene(engine::Scene& scene, std::shared_ptr<const LevelCatalogue> levels);

}  // namespace game
