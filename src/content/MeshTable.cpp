/*
 * Joins the separate mesh lists into one table, hands it to the mesh library and queues the cut
 * parts.
 */
#include "content/MeshTable.h"

#include "content/CharacterContent.h"
#include "content/FinishContent.h"
#include "content/ItemMeshes.h"
#include "content/LevelMeshes.h"

std::vector<MeshEntry> SceneMeshes() {
    std::vector<MeshEntry> all;
    // `part` is a copy because the elements of a braced list are const and could not be moved
    // from.
    for (std::vector<MeshEntry> part :
         {ItemMeshEntries(), LevelMeshEntries(), FinishMeshEntries(), CharacterMeshEntries()})
        for (MeshEntry& entry : part) all.push_back(std::move(entry));
    return all;
}

bool UseSceneMeshes() {
    bool ok = MeshLibrary::Use(SceneMeshes());
    QueueItemPartsAhead();
    return ok;
}
