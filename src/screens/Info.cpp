#include "screens/Info.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

void Info::UpdateState() {
    Game* game = Game::active();
    bool menu = game && game->state == GameState::Menu;
    if (swordShop) swordShop->gameObject()->SetActive(menu);
    if (characterShop) characterShop->gameObject()->SetActive(menu);
}

void Info::UpdateLevel() {
    if (level) level->text = Text::Format("LEVEL {0}", int64_t(Data::level()) + 1);
}

void Info::UpdateMoney() {
    if (money) money->text = Text::N0(Data::money(), Config::data().culture);
}
