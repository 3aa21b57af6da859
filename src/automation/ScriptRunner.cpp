/*
 * Turns a script into a list of commands and runs it a frame at a time. FromText checks every line
 * against the table in Commands() before a runner exists, so a mistake near the end is found
 * before the first command acts. Step then runs the command at next through Execute, goes straight
 * on after Next, and returns on Wait to try the same command again on the next call. The waiting
 * flag and waitStarted carry that state between calls, while a log sink collects lines for
 * LogSeen.
 */
#include "automation/ScriptRunner.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "automation/RefResolver.h"
#include "automation/ScrollGesture.h"
#include "automation/TouchReach.h"

namespace automation {
namespace {

// Accepts only a string that is a non-negative number from end to end: "2.5" passes, "2.5s" fails
// because 3 of 4 characters are used, and "-1" fails on its sign. out may be written even when the
// answer is false.
bool ParseNumber(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

bool IsNumber(const std::string& s) {
    double ignored = 0;
    return ParseNumber(s, ignored);
}

// The checks here index their arguments without looking at the size; FromText calls them only
// after the count has passed.
bool WaitArgs(const std::vector<std::string>& a) { return IsNumber(a[0]); }
bool WaitUntilArgs(const std::vector<std::string>& a) {
    return (a[1] == "shown" || a[1] == "hidden") && (a.size() < 3 || IsNumber(a[2]));
}
bool SelectArgs(const std::vector<std::string>& a) { return IsNumber(a[1]); }

// Removing '\r' matters for scripts with Windows line endings, where std::getline can leave it at
// the end of each line. A string of blanks gives an empty one.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

const std::map<std::string, ScriptRunner::CommandSpec>& ScriptRunner::Commands() {
    using S = Shape;
    // Built on the first call and kept for the life of the program, so references to its entries
    // stay valid. The columns follow CommandSpec: least and most arguments, shape, check, whether
    // it queues input, member. An entry marked true has its member called only once per command;
    // the others are called again on each step while they wait.
    static const std::map<std::string, CommandSpec> table = {
        {"wait", {1, 1, S::Words, WaitArgs, false, &ScriptRunner::RunWait}},
        {"wait-until", {2, 3, S::Words, WaitUntilArgs, false, &ScriptRunner::RunWaitUntil}},
        {"wait-log", {1, 1, S::Text, nullptr, false, &ScriptRunner::RunWaitLog}},
        {"tap", {1, 1, S::Words, nullptr, true, &ScriptRunner::RunTap}},
        {"press", {1, 1, S::Words, nullptr, true, &ScriptRunner::RunPress}},
        {"release", {1, 1, S::Words, nullptr, true, &ScriptRunner::RunRelease}},
        {"touch", {0, 0, S::Words, nullptr, true, &ScriptRunner::RunTouch}},
        {"back", {0, 0, S::Words, nullptr, true, &ScriptRunner::RunBack}},
        {"type", {1, 2, S::RefThenText, nullptr, false, &ScriptRunner::RunType}},
        {"select", {2, 2, S::Words, SelectArgs, false, &ScriptRunner::RunSelect}},
        {"expect-text", {1, 2, S::RefThenText, nullptr, false, &ScriptRunner::RunExpectText}},
        {"expect-shown", {1, 1, S::Words, nullptr, false, &ScriptRunner::RunExpectShown}},
        {"expect-hidden", {1, 1, S::Words, nullptr, false, &ScriptRunner::RunExpectShown}},
        {"expect-covered", {2, 2, S::Words, nullptr, false, &ScriptRunner::RunExpectCovered}},
        {"dump", {1, 1, S::Words, nullptr, false, &ScriptRunner::RunDump}},
        {"screenshot", {1, 1, S::Words, nullptr, false, &ScriptRunner::RunScreenshot}},
        {"web-eval", {1, 1, S::Text, nullptr, false, &ScriptRunner::RunWebEval}},
        {"quit", {0, 0, S::Words, nullptr, false, &ScriptRunner::RunQuit}},
        {"scroll", {3, 3, S::Words, ScrollGesture::ArgsValid, false, &ScriptRunner::RunScroll}},
    };
    return table;
}

std::unique_ptr<ScriptRunner> ScriptRunner::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), error);
}

namespace {

// Nothing after the command name gives no arguments in any shape, which lets the minimum count
// catch it.
std::vector<std::string> SplitArgs(const std::string& rest, bool textOnly, bool refThenText) {
    std::vector<std::string> args;
    if (rest.empty()) return args;
    if (textOnly) return {rest};
    if (refThenText) {
        // "Login.name two words" becomes "Login.name" and "two words". A reference alone still
        // yields two arguments, the second one empty.
        auto cut = rest.find(' ');
        args.push_back(rest.substr(0, cut));
        args.push_back(cut == std::string::npos ? "" : rest.substr(cut + 1));
        return args;
    }
    std::istringstream words(rest);
    std::string w;
    while (words >> w) args.push_back(w);
    return args;
}

}  // namespace

// Stops at the first bad line and returns null; commands parsed before it are dropped.
std::unique_ptr<ScriptRunner> ScriptRunner::FromText(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank lines and comments are skipped, so the number matches the one an
        // editor shows.
        ++number;
        std::string line = Trim(raw);
        // '#' starts a comment only at the beginning of a line; further on it can be a child step
        // in a reference.
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "script line " + std::to_string(number) + ": ";
        ScriptCommand cmd;
        cmd.line = number;
        auto space = line.find(' ');
        cmd.name = line.substr(0, space);
        auto it = Commands().find(cmd.name);
        if (it == Commands().end()) {
            error = where + "unknown command '" + cmd.name + "'";
            return nullptr;
        }
        const CommandSpec& entry = it->second;
        std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
        cmd.args = SplitArgs(rest, entry.shape == Shape::Text, entry.shape == Shape::RefThenText);
        int n = static_cast<int>(cmd.args.size());
        // The count has to be settled before argsValid runs, since those checks read arguments by
        // position.
        if (n < entry.minArgs || (entry.maxArgs >= 0 && n > entry.maxArgs)) {
            error = where + "wrong arguments for '" + cmd.name + "'";
            return nullptr;
        }
        if (entry.argsValid && !entry.argsValid(cmd.args)) {
            error = where + "cannot parse '" + line + "'";
            return nullptr;
        }
        commands.push_back(std::move(cmd));
    }
    // The constructor is private, so std::make_unique could not call it. A script without commands
    // is accepted and finishes on its first Step.
    return std::unique_ptr<ScriptRunner>(new ScriptRunner(std::move(commands)));
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> cmds) : commands(std::move(cmds)) {
    // Collecting starts at construction, so a wait-log can match a line logged before it began.
    // The view is copied into a string because the list outlives the call.
    sinkId = engine::Log::AddSink([this](engine::LogLevel, std::string_view text) { logLines.emplace_back(text); });
}

// The sink captured this, so it must be gone before the members are.
ScriptRunner::~ScriptRunner() { engine::Log::RemoveSink(sinkId); }

// Logs the reason and hands back Outcome::Fail, so a command can return the call directly. It does
// not change status; Step does that when it receives the outcome.
ScriptRunner::Outcome ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& why) {
    engine::Log::Error("script line " + std::to_string(cmd.line) + ": " + cmd.name + " failed: " + why);
    return Outcome::Fail;
}

// Null means outcome already holds the failure and the caller should just return it. On success
// outcome is reset to Next. A hidden object is refused only if mustBeShown is set.
engine::GameObject* ScriptRunner::Target(engine::Engine& eng, const ScriptCommand& cmd, const std::string& ref,
                                         bool mustBeShown, Outcome& outcome) {
    engine::GameObject* o = Resolve(eng, ref);
    if (!o) {
        outcome = Fail(cmd, "no object answers to " + ref);
        return nullptr;
    }
    if (mustBeShown && !o->activeInHierarchy()) {
        outcome = Fail(cmd, ref + " is not shown");
        return nullptr;
    }
    outcome = Outcome::Next;
    return o;
}

bool ScriptRunner::Reachable(engine::Engine& eng, const ScriptCommand& cmd, engine::GameObject* target,
                             engine::Vec2& at, Outcome& outcome) {
    // Messages name the first argument, so target must be the object resolved from it.
    const std::string& ref = cmd.args[0];
    TouchReach reach = TouchReach::Of(eng, *target);
    // Filled in for every result; it is a point to touch only when the function returns true.
    at = reach.at;
    switch (reach.kind) {
        case TouchReach::Kind::Reached: return true;
        case TouchReach::Kind::OffScreen: outcome = Fail(cmd, ref + " is off screen"); return false;
        case TouchReach::Kind::Untouchable: outcome = Fail(cmd, ref + " takes no touch at its centre"); return false;
        case TouchReach::Kind::Covered: outcome = Fail(cmd, ref + " is covered by " + reach.coveredBy); return false;
    }
    return false;
}

bool ScriptRunner::LogSeen(const std::string& text) {
    // Each wait-log looks past the line that satisfied the previous one.
    for (std::size_t i = logCursor; i < logLines.size(); ++i) {
        if (logLines[i].find(text) != std::string::npos) {
            logCursor = i + 1;
            return true;
        }
    }
    return false;
}

double ScriptRunner::Elapsed(engine::Engine& eng) const { return eng.clock().time - waitStarted; }

double ScriptRunner::IdleTime(const engine::Engine& eng) const {
    // Before a command's first try waitStarted still belongs to an earlier command, so no sleep is
    // allowed until waiting is set.
    if (status != Status::Running || next >= commands.size() || !waiting) return 0;
    const ScriptCommand& cmd = commands[next];
    double limit = 0;
    if (cmd.name == "wait") limit = std::stod(cmd.args[0]);
    else if (cmd.name == "wait-until") limit = cmd.args.size() == 3 ? std::stod(cmd.args[2]) : 10.0;
    else return 0;
    // A "wait 5" begun at time 12 has 3 seconds left at time 14. Once the limit has passed the
    // result is 0, not negative.
    return std::max(0.0, limit - (eng.clock().time - waitStarted));
}

// Several commands can run in one call, since only Wait gives the frame back. After the script has
// finished or failed, further calls change nothing and return the same status.
ScriptRunner::Status ScriptRunner::Step(engine::Engine& eng) {
    while (status == Status::Running) {
        if (next >= commands.size()) {
            status = Status::Finished;
            break;
        }
        const ScriptCommand& cmd = commands[next];
        // Stamped on the first try only; retries keep the start, or no limit would ever be
        // reached.
        if (!waiting) waitStarted = eng.clock().time;
        Outcome outcome = Execute(eng, cmd);
        switch (outcome) {
            case Outcome::Next:
                // Cleared so that the next command stamps its own start and, if it queues input,
                // is not mistaken for one that has already done so.
                waiting = false;
                ++next;
                break;
            case Outcome::Wait:
                waiting = true;
                return status;
            // The break leaves only the switch; the changed status then ends the loop. next is not
            // moved, so it still points at the failed command.
            case Outcome::Fail: status = Status::Failed; break;
            case Outcome::Quit: status = Status::Finished; break;
        }
    }
    return status;
}

// For a tap, the first call queues the input and answers Wait; on the next step waiting is true
// and the call answers Next without running the member again.
ScriptRunner::Outcome ScriptRunner::Execute(engine::Engine& eng, const ScriptCommand& cmd) {
    auto it = Commands().find(cmd.name);
    if (it == Commands().end()) return Fail(cmd, "unknown command");
    // Queued input has had its frame: the next command sees what it did.
    if (it->second.queuesInput && waiting) return Outcome::Next;
    return (this->*(it->second.run))(eng, cmd);
}

}  // namespace automation
