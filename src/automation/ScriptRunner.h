#pragma once
// Drives the client from a script, one command a line, as a user would. The runner is
// stepped before every frame; waits are measured in clock time.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FrontEnd.h"
#include "engine/Log.h"

namespace automation {

class ScrollGesture;

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;  // split on spaces; the last argument of text commands keeps its spaces
};

class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };

    // Parses the whole script; on a line that cannot be parsed, error() says which.
    static std::unique_ptr<ScriptRunner> Load(const std::string& path, std::string& error);
    static std::unique_ptr<ScriptRunner> FromText(const std::string& text, std::string& error);
    ~ScriptRunner();

    // Runs commands until one must wait for frames. Called before each frame.
    Status Step(engine::Engine& engine);
    void SetFrontEnd(engine::IFrontEnd* front) { frontEnd = front; }

private:
    explicit ScriptRunner(std::vector<ScriptCommand> commands);
    enum class Outcome { Next, Wait, Fail, Quit };
    Outcome Execute(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome Fail(const ScriptCommand& cmd, const std::string& why);
    engine::GameObject* Target(engine::Engine& eng, const ScriptCommand& cmd, const std::string& ref, bool mustBeShown,
                               Outcome& outcome);
    bool LogSeen(const std::string& text);
    Outcome Scroll(engine::Engine& eng, const ScriptCommand& cmd, double elapsed);

    std::vector<ScriptCommand> commands;
    std::size_t next = 0;
    bool waiting = false;
    double waitStarted = 0;
    std::vector<std::string> logLines;
    std::size_t logCursor = 0;
    std::size_t sinkId = 0;
    engine::IFrontEnd* frontEnd = nullptr;
    std::unique_ptr<ScrollGesture> gesture;  // the scroll command under way
    Status status = Status::Running;
};

}  // namespace automation
