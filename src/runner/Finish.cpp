/*
 * Starts the ending that matches the finish type and builds the row of score blocks with its
 * label. SetFactorCount limits the count, replaces the blocks and ends in SetFactor(0), which
 * looks up its block through GetFactor to place the label. The row is stored from the highest
 * value to the lowest, so GetFactor turns a value into an index by counting back from
 * factorsCount.
 */
#include "runner/Finish.h"

#include <string>

#include "core/Game.h"
#include "platform/log/Check.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "runner/ScoreFactor.h"

void Finish::Awake() {
    Check::Wired("Finish", "content/FinishContent.cpp",
                 {{"factorsParent", factorsParent},
                  {"factorTemplate", factorTemplate.valid()},
                  {"factorText", factorText}});
}

void Finish::Enter() {
    Game* game = Game::active();
    // Only the run starts a finish: a throw carries the runner back over the line.
    if (!game || game->state != GameState::Run) return;
    switch (type) {
        case FinishType::Slice:
            game->Finish();
            break;
        case FinishType::Throw:
            game->Bonus();
            break;
        case FinishType::Build:
            game->Build();
            break;
    }
}

void Finish::SetFactorCount(int count) {
    if (count < 0) {
        Log::Warning("Finish: " + std::to_string(count) + " factor blocks taken as none");
        count = 0;
    }
    if (count > kMaxFactors) {
        Log::Warning("Finish: " + std::to_string(count) + " factor blocks taken as " +
                     std::to_string(kMaxFactors));
        count = kMaxFactors;
    }
    factorsCount = count;
    for (ScoreFactor* block : factors)
        if (block) DestroyImmediate(block->gameObject());
    // All slots start null, so if the template fails midway the rest of the row reads as missing
    // blocks, not stale pointers.
    factors.assign(static_cast<size_t>(count), nullptr);
    float h = 0.0f;
    for (int i = 0; i < count; ++i) {
        ScoreFactor* block = factorTemplate.Instantiate<ScoreFactor>(factorsParent);
        if (!block) {
            Log::Error("Finish: the factor template makes no block");
            break;
        }
        block->transform()->setLocalPosition({0.0f, h, 0.0f});
        block->SetFactor(count - 1 - i, count);
        // Adding up the real heights lets blocks of different sizes follow one another: heights 1
        // and 2 put the third block at 3.
        h += block->height;
        factors[static_cast<size_t>(i)] = block;
    }
    SetFactor(0);
}

void Finish::SetFactor(int factor) {
    factorText->text = "X" + std::to_string(factor);
    Transform* label = factorText->transform();
    ScoreFactor* block = factor >= 0 && factor < factorsCount ? GetFactor(factor) : nullptr;
    if (block) {
        Transform* at = block->transform();
        label->setPosition(at->position() + at->up() * (block->height * 1.05f));
    } else {
        label->setPosition(factorsParent->position() + Vector3::up() * 0.05f);
    }
}

ScoreFactor* Finish::GetFactor(int factor) const {
    int index = factorsCount - 1 - factor;
    // With 10 blocks, factor 3 gives index 6, factor 10 gives -1 and factor -1 gives 10, so both
    // ends are refused. Checking the vector's own size also covers a row not built yet, when
    // factorsCount is already 10.
    if (index < 0 || index >= static_cast<int>(factors.size())) return nullptr;
    return factors[static_cast<size_t>(index)];
}
