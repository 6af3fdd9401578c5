#pragma once

enum class GameState { Menu, Run, Fail, Finish, Complete, Bonus, Mystery, Unlock, Skin, Build };
