/*
 * Gives each test a headless engine on an empty directory and removes both afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/headless/HeadlessPlatform.h"

// A fresh engine on the headless platform with its own data directory.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test programs running side by side out of each other's
        // files.
        dir = std::filesystem::temp_directory_path() /
              ("casino-engine-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        eng = std::make_unique<engine::Engine>(platform::MakeHeadlessPlatform(), dir.string());
    }
    void TearDown() override {
        // The engine goes first, so nothing still uses the directory while it is removed.
        eng.reset();
        std::filesystem::remove_all(dir);
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) eng->Frame(dt);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
};
