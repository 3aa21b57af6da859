#pragma once
// Drives the client from a script, one command a line, as a user would. The runner is
// stepped before every frame; waits are measured in clock time.
//
// Every command is one entry of the command table (ScriptRunner.cpp): its argument shape,
// an optional check of its arguments at load time, whether it queues input, and the
// member that runs it. Adding a command is adding an entry and its member.
#include <cstddef>
#include <map>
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

struct WebEvalAnswer;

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
    // How long the window's loop may sleep before the script needs the next step: a `wait`
    // until its end, a `wait-until` until its limit (what it waits for changes in a busy
    // frame, which the loop never sleeps after), anything else (log lines may come from any
    // thread) not at all.
    double IdleTime(const engine::Engine& engine) const;

private:
    enum class Outcome { Next, Wait, Fail, Quit };
    enum class Shape {
        Words,          // arguments split on spaces
        RefThenText,    // first word, then the rest of the line verbatim
        Text,           // the whole rest of the line as one argument
    };
    using Runner = Outcome (ScriptRunner::*)(engine::Engine&, const ScriptCommand&);
    struct CommandSpec {
        int minArgs;
        int maxArgs;  // -1: no upper bound
        Shape shape;
        bool (*argsValid)(const std::vector<std::string>&);  // null: any arguments of the right count
        bool queuesInput;  // queues once, then lets one frame deliver it before the next command
        Runner run;
    };
    static const std::map<std::string, CommandSpec>& Commands();

    explicit ScriptRunner(std::vector<ScriptCommand> commands);
    Outcome Execute(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome Fail(const ScriptCommand& cmd, const std::string& why);
    engine::GameObject* Target(engine::Engine& eng, const ScriptCommand& cmd, const std::string& ref, bool mustBeShown,
                               Outcome& outcome);
    // The centre of the target's drawn rectangle, if a finger there reaches the target;
    // otherwise fails the command with what is in the way.
    bool Reachable(engine::Engine& eng, const ScriptCommand& cmd, engine::GameObject* target, engine::Vec2& at,
                   Outcome& outcome);
    bool LogSeen(const std::string& text);
    double Elapsed(engine::Engine& eng) const;

    // The commands (ScriptCommands.cpp).
    Outcome RunWait(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunWaitUntil(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunWaitLog(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunTap(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunPress(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunRelease(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunTouch(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunBack(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunType(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunSelect(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunExpectText(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunExpectShown(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunExpectCovered(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunDump(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunScreenshot(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunQuit(engine::Engine& eng, const ScriptCommand& cmd);
    Outcome RunScroll(engine::Engine& eng, const ScriptCommand& cmd);  // ScrollCommand.cpp
    Outcome RunWebEval(engine::Engine& eng, const ScriptCommand& cmd);  // WebEvalCommand.cpp

    std::vector<ScriptCommand> commands;
    std::size_t next = 0;
    bool waiting = false;
    double waitStarted = 0;
    std::vector<std::string> logLines;
    std::size_t logCursor = 0;
    std::size_t sinkId = 0;
    engine::IFrontEnd* frontEnd = nullptr;
    std::shared_ptr<WebEvalAnswer> webEval;  // the running web-eval's answer
    Status status = Status::Running;
    std::unique_ptr<ScrollGesture> gesture;  // the scroll command under way
};

}  // namespace automation
