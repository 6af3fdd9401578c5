#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

// Cuts a mesh by a plane and keeps what lies behind it (where dot(p - point, normal) <= 0).
// Every connected piece that the plane cuts is closed with a flat cap of `capColor`; pieces are
// taken as convex (as the primitives of MeshBuilder are), so a cap is the hull of its cut.
//
//   MeshData top = SliceMesh(whole, {0, 0.5f, 0}, Vector3::down());  // keeps y >= 0.5
MeshData SliceMesh(const MeshData& mesh, Vector3 point, Vector3 normal,
                   Color capColor = Color::white());
