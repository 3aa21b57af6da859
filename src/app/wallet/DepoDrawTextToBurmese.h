#pragma once
// The deposit screens' fixed labels, always Burmese, set when their object is created.
#include "engine/Engine.h"
#include "engine/Ui.h"

class DepoDrawTextToBurmese : public engine::ComponentOf<DepoDrawTextToBurmese> {
public:
    engine::Text* Deposit = nullptr;
    engine::Text* Withdrawl = nullptr;
    engine::Text* Copy1 = nullptr;
    engine::Text* Copy2 = nullptr;
    engine::Text* BankAcc = nullptr;
    engine::Text* BankPhone = nullptr;
    engine::Text* SixDigits = nullptr;
    engine::Text* UserName = nullptr;
    engine::Text* DepoBalance = nullptr;
    engine::Text* Confirm = nullptr;

    void Awake() override;
};
