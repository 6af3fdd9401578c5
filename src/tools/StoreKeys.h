#pragma once
#include <string>
#include <vector>

// Every key the game keeps in its store: the progress values, the flags of the tutorials and free
// offers, the developer panel's camera, the shops' positions and each product's unlocked flag.
// Command lines refuse to store any other (`--set money=7` would stay in the save for good).
const std::vector<std::string>& StoreKeys();
bool IsStoreKey(const std::string& key);
