#include "automation/ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "automation/ObjectDump.h"
#include "automation/RefResolver.h"
#include "automation/ScrollGesture.h"
#include "engine/Ui.h"

namespace automation {
namespace {

struct Syntax {
    int minArgs;
    int maxArgs;      // -1: the last argument takes the rest of the line
    bool restIsText;  // the last argument keeps its spaces
};

const std::map<std::string, Syntax>& Commands() {
    static const std::map<std::string, Syntax> table = {
        {"wait", {1, 1, false}},         {"wait-until", {2, 3, false}}, {"wait-log", {1, -1, true}},
        {"tap", {1, 1, false}},          {"press", {1, 1, false}},      {"release", {1, 1, false}},
        {"touch", {0, 0, false}},        {"type", {1, -1, true}},       {"select", {2, 2, false}},
        {"back", {0, 0, false}},         {"expect-text", {1, -1, true}}, {"expect-shown", {1, 1, false}},
        {"expect-hidden", {1, 1, false}}, {"dump", {1, 1, false}},       {"screenshot", {1, 1, false}},
        {"quit", {0, 0, false}},         {"scroll", {3, 3, false}},
    };
    return table;
}

bool ParseNumber(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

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

std::unique_ptr<ScriptRunner> ScriptRunner::FromText(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScriptCommand cmd;
        cmd.line = number;
        auto space = line.find(' ');
        cmd.name = line.substr(0, space);
        auto it = Commands().find(cmd.name);
        if (it == Commands().end()) {
            error = "script line " + std::to_string(number) + ": unknown command '" + cmd.name + "'";
            return nullptr;
        }
        const Syntax& syntax = it->second;
        std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
        if (syntax.restIsText) {
            // "type REF TEXT" and "expect-text REF TEXT": first word, then the rest verbatim.
            if (cmd.name == "wait-log") {
                cmd.args.push_back(rest);
            } else {
                auto cut = rest.find(' ');
                cmd.args.push_back(rest.substr(0, cut));
                if (cut != std::string::npos) cmd.args.push_back(rest.substr(cut + 1));
                else cmd.args.push_back("");
            }
            if (rest.empty()) cmd.args.clear();
        } else {
            std::istringstream words(rest);
            std::string w;
            while (words >> w) cmd.args.push_back(w);
        }
        int n = static_cast<int>(cmd.args.size());
        if (n < syntax.minArgs || (syntax.maxArgs >= 0 && n > syntax.maxArgs)) {
            error = "script line " + std::to_string(number) + ": wrong arguments for '" + cmd.name + "'";
            return nullptr;
        }
        double number_ = 0;
        if ((cmd.name == "wait" && !ParseNumber(cmd.args[0], number_)) ||
            (cmd.name == "wait-until" && (cmd.args[1] != "shown" && cmd.args[1] != "hidden")) ||
            (cmd.name == "wait-until" && n == 3 && !ParseNumber(cmd.args[2], number_)) ||
            (cmd.name == "select" && !ParseNumber(cmd.args[1], number_))) {
            error = "script line " + std::to_string(number) + ": cannot parse '" + line + "'";
            return nullptr;
        }
        commands.push_back(std::move(cmd));
    }
    return std::unique_ptr<ScriptRunner>(new ScriptRunner(std::move(commands)));
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> cmds) : commands(std::move(cmds)) {
    sinkId = engine::Log::AddSink([this](engine::LogLevel, std::string_view text) { logLines.emplace_back(text); });
}

ScriptRunner::~ScriptRunner() { engine::Log::RemoveSink(sinkId); }

ScriptRunner::Outcome ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& why) {
    engine::Log::Error("script line " + std::to_string(cmd.line) + ": " + cmd.name + " failed: " + why);
    return Outcome::Fail;
}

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

ScriptRunner::Status ScriptRunner::Step(engine::Engine& eng) {
    while (status == Status::Running) {
        if (next >= commands.size()) {
            status = Status::Finished;
            break;
        }
        const ScriptCommand& cmd = commands[next];
        if (!waiting) waitStarted = eng.clock().time;
        Outcome outcome = Execute(eng, cmd);
        switch (outcome) {
            case Outcome::Next:
                waiting = false;
                ++next;
                break;
            case Outcome::Wait:
                waiting = true;
                return status;
            case Outcome::Fail: status = Status::Failed; break;
            case Outcome::Quit: status = Status::Finished; break;
        }
    }
    return status;
}

ScriptRunner::Outcome ScriptRunner::Execute(engine::Engine& eng, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    double elapsed = eng.clock().time - waitStarted;
    Outcome outcome = Outcome::Next;

    if (cmd.name == "wait") return elapsed + 1e-9 >= std::stod(a[0]) ? Outcome::Next : Outcome::Wait;
    if (cmd.name == "wait-until") {
        double limit = a.size() == 3 ? std::stod(a[2]) : 10.0;
        engine::GameObject* o = Resolve(eng, a[0]);
        bool want = a[1] == "shown";
        if (o && o->activeInHierarchy() == want) return Outcome::Next;
        if (elapsed >= limit) return Fail(cmd, a[0] + " not " + a[1] + " after " + (a.size() == 3 ? a[2] : "10") + " s");
        return Outcome::Wait;
    }
    if (cmd.name == "wait-log") {
        std::string text = a[0];
        double limit = 10.0;
        auto cut = text.rfind(' ');
        double parsed = 0;
        if (cut != std::string::npos && ParseNumber(text.substr(cut + 1), parsed)) {
            limit = parsed;
            text = text.substr(0, cut);
        }
        if (LogSeen(text)) return Outcome::Next;
        if (elapsed >= limit) return Fail(cmd, "no log line containing '" + text + "'");
        return Outcome::Wait;
    }
    // Input commands queue once, then let one frame deliver it before the next command looks.
    bool inputCommand = cmd.name == "tap" || cmd.name == "press" || cmd.name == "release" || cmd.name == "touch" ||
                        cmd.name == "back";
    if (inputCommand && waiting) return Outcome::Next;
    if (cmd.name == "tap" || cmd.name == "press" || cmd.name == "release") {
        auto* o = Target(eng, cmd, a[0], true, outcome);
        if (!o) return outcome;
        if (cmd.name == "tap") eng.input().QueueTargetTap(o);
        if (cmd.name == "press") eng.input().QueueTargetDown(o);
        if (cmd.name == "release") eng.input().QueueTargetUp(o);
        return Outcome::Wait;
    }
    if (cmd.name == "touch") {
        eng.input().QueueTouch();
        return Outcome::Wait;
    }
    if (cmd.name == "back") {
        eng.input().QueueBack();
        return Outcome::Wait;
    }
    if (cmd.name == "type") {
        auto* o = Target(eng, cmd, a[0], true, outcome);
        if (!o) return outcome;
        auto* field = o->GetComponent<engine::InputField>();
        if (!field) return Fail(cmd, a[0] + " is not an input field");
        field->SetText(a.size() > 1 ? a[1] : "");
        return Outcome::Next;
    }
    if (cmd.name == "select") {
        auto* o = Target(eng, cmd, a[0], true, outcome);
        if (!o) return outcome;
        auto* dropdown = o->GetComponent<engine::Dropdown>();
        if (!dropdown) return Fail(cmd, a[0] + " is not a drop-down");
        int index = std::stoi(a[1]);
        if (index >= static_cast<int>(dropdown->options.size())) return Fail(cmd, "no entry " + a[1]);
        dropdown->SetValue(index);
        return Outcome::Next;
    }
    if (cmd.name == "expect-text") {
        auto* o = Target(eng, cmd, a[0], false, outcome);
        if (!o) return outcome;
        std::string want = a.size() > 1 ? a[1] : "";
        std::string got = TextOf(*o);
        if (got != want) return Fail(cmd, a[0] + " shows '" + got + "', expected '" + want + "'");
        return Outcome::Next;
    }
    if (cmd.name == "expect-shown" || cmd.name == "expect-hidden") {
        auto* o = Target(eng, cmd, a[0], false, outcome);
        if (!o) return outcome;
        bool want = cmd.name == "expect-shown";
        if (o->activeInHierarchy() != want) return Fail(cmd, a[0] + (want ? " is hidden" : " is shown"));
        return Outcome::Next;
    }
    if (cmd.name == "dump") {
        auto* o = Target(eng, cmd, a[0], false, outcome);
        if (!o) return outcome;
        std::string line = "DUMP " + DumpObject(*o) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        return Outcome::Next;
    }
    if (cmd.name == "screenshot") {
        if (!frontEnd || !frontEnd->Screenshot(a[0])) return Fail(cmd, "no picture to save (window mode only)");
        return Outcome::Next;
    }
    if (cmd.name == "quit") return Outcome::Quit;
    if (cmd.name == "scroll") return Scroll(eng, cmd, elapsed);
    return Fail(cmd, "unknown command");
}

ScriptRunner::Outcome ScriptRunner::Scroll(engine::Engine& eng, const ScriptCommand& cmd, double elapsed) {
    std::string why;
    if (!waiting) {
        Outcome outcome = Outcome::Next;
        auto* o = Target(eng, cmd, cmd.args[0], true, outcome);
        if (!o) return outcome;
        double dx = 0, dy = 0;
        try {
            dx = std::stod(cmd.args[1]);
            dy = std::stod(cmd.args[2]);
        } catch (...) {
            return Fail(cmd, "DX and DY must be numbers");
        }
        gesture = ScrollGesture::Begin(*o, {static_cast<float>(dx), static_cast<float>(dy)}, why);
        if (!gesture) return Fail(cmd, why);
    }
    auto progress = gesture->Advance(eng, why);
    if (progress == ScrollGesture::Progress::Running && elapsed < 10) return Outcome::Wait;
    gesture.reset();
    if (progress == ScrollGesture::Progress::Failed) return Fail(cmd, why);
    if (progress == ScrollGesture::Progress::Running) return Fail(cmd, "the view was still moving after 10 s");
    return Outcome::Next;
}

}  // namespace automation
