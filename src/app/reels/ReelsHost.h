#pragma once
// What the reels ask of the game-server side while they play a round. The manager
// (WebSocketManager) sits above the reels and implements it; the reels reach it only
// through this, so nothing of the reels includes the manager.
#include "engine/GameObject.h"
#include "net/records/SpinMessages.h"

class ReelsHost {
public:
    // The live host, or none: the manager registers how to find its one instance.
    static ReelsHost* Live() { return find ? find() : nullptr; }
    static void Register(ReelsHost* (*finder)()) { find = finder; }

    // The spin's progress through the gate.
    virtual void RollEnded() = 0;
    virtual void ReadyForNext() = 0;
    // In auto-spin the next spin waits for a win panel to close.
    virtual bool AutoSpinning() const = 0;

    // The shown win: back to "0" and no total; counted up to a paid spin's payout (the
    // free-game total starts afresh); a free game's running total written at once.
    virtual void ClearWinTexts() = 0;
    virtual void CountUpWin(double payout) = 0;
    virtual void ShowFreeGameWin(double amount) = 0;
    // The balance text: the number as the client counts it, or a given one.
    virtual void ShowBalance() = 0;
    virtual void ShowBalance(double amount) = 0;

    // A free game as the manager records its last result (post-roll announces no award).
    virtual void RecordFreeGame(const net::SymbolMatches& matches, const net::Grid& grid, double payout) = 0;
    // The series total: its pop-up (none when the scene has none), its text, its reset.
    virtual engine::GameObject* FreeGameTotalPanel() const = 0;
    virtual void ShowFreeGameTotalText() = 0;
    virtual void ResetFreeGameTotal() = 0;

protected:
    ReelsHost() = default;
    ReelsHost(const ReelsHost&) = default;
    ReelsHost& operator=(const ReelsHost&) = default;
    ~ReelsHost() = default;

private:
    static inline ReelsHost* (*find)() = nullptr;
};
