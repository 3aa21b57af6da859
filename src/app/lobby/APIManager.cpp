#include "app/lobby/APIManager.h"

APIManager* APIManager::Instance = nullptr;
std::string APIManager::Token;

void APIManager::Awake() { engine::ClaimSingleInstance(Instance, this); }

void APIManager::OnDestroy() { engine::ReleaseSingleInstance(Instance, this); }
