#pragma once
// The slot's rate rules on the client: a symbol group's rate by matching symbols, the reel
// factor, the scatter award and a simulated free-game series. The server computes every real
// win; at start this evaluates the lowest group for its configured counts and logs it.
#include "engine/Engine.h"
#include "engine/Routine.h"

class PayoutRates : public engine::ComponentOf<PayoutRates> {
public:
    int Symbols = 3;
    int rows = 3;
    int scatter = 0;
    int wildMultiplier = 1;
    int freegames = 0;
    float payoutRate = 0;
    float TotalpayoutRate = 0;

    void Start() override;

    void Calculate10And9();
    void CalculateQAndJ();
    void CalculateAAndK();
    void CalculateDeerAndZebra();
    void CalculateElephantAndLion();
    void CalculateTorvan();
    void Scatter();
    engine::Task FreeGames();

private:
    void Rate(int group);
};
