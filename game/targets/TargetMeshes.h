#pragma once
// The target bodies' shapes, told apart by their outline from the camera above: the plain
// target is a cube (square), the fat target an eight-sided prism (octagon), the bomb a smaller
// block with four spikes (a star), the Mars a ball (a disc). All are centred on their object.
#include <memory>

#include "engine/render/Mesh.h"

namespace game {

// A prism of `sides` sides standing on the x-z plane, `across` wide between opposite flats and
// `height` tall, a flat facing +z.
engine::Mesh MakePrism(int sides, float across, float height);
// A cube of edge `core` with four pointed spikes along +-x and +-z reaching to `reach` from
// the centre. Its outline stays a box when stretched, like its collider.
engine::Mesh MakeMine(float core, float reach);

// The bomb's body for a target stretched `stretch` times along x, in its unstretched frame:
// once stretched, a bar whose core fills the collider's length, with short spikes along both
// long sides and at both ends that stay inside the collider.
engine::Mesh MakeStretchedMine(float core, float stretch);

// The colour-blind look's marks, flat on the x-z plane, `height` thick, centred: a cross of two
// bars `length` long and `width` wide; a ring; a row of crosses for a body stretched
// `stretch` times along x (built in its unstretched frame, like MakeStretchedMine).
engine::Mesh MakeCross(float length, float width, float height);
engine::Mesh MakeRing(float radius, float width, float height);
engine::Mesh MakeCrossRow(float length, float width, float height, float stretch);

// Generated once, shared by every target.
const std::shared_ptr<engine::Mesh>& FatBodyMesh();
const std::shared_ptr<engine::Mesh>& BombBodyMesh();
// A new body for one stretched bomb.
std::shared_ptr<engine::Mesh> StretchedBombBodyMesh(float stretch);
// The marks: the bomb's cross, the plain target's square dot, the fat target's ring, the Mars's
// band across its disc; a stretched bomb's row of crosses.
const std::shared_ptr<engine::Mesh>& BombMarkMesh();
const std::shared_ptr<engine::Mesh>& PlainMarkMesh();
const std::shared_ptr<engine::Mesh>& FatMarkMesh();
const std::shared_ptr<engine::Mesh>& MarsMarkMesh();
std::shared_ptr<engine::Mesh> StretchedBombMarkMesh(float stretch);

}  // namespace game
