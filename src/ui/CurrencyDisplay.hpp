// An amount of one currency written into a label beside the currency's icon, with a switch that shows or
// hides both.
#pragma once

#include <cstdint>
#include <string>

#include "currency/CurrencyState.hpp"
#include "currency/CurrencyType.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Velto::Currency {

class CurrencyDisplay : public Engine::MonoBehaviour {
public:
    // Scene data: the label the amount goes into and the icon beside it (never changed here).
    struct Setup {
        Engine::Ref<Engine::Text> Amount;
        Engine::Ref<Engine::Image> Icon;
    };

    PELLO_CLONEABLE(CurrencyDisplay)

    CurrencyDisplay() = default;
    explicit CurrencyDisplay(Setup setup);

    // Writes prefix, the amount and sufix; shows the display when forceShow, and otherwise leaves its
    // visibility as it is.
    virtual void Set(const CurrencyState& currencyState, bool forceShow, const std::string& prefix,
                     const std::string& sufix);
    // The amount alone, through the first form, without touching the visibility.
    virtual void Set(CurrencyType type, int32_t amount);
    virtual void Hide();
    virtual void Show();

    CurrencyDisplay(const CurrencyDisplay& other) = default;

protected:
    void RemapReferences(const Engine::CloneMap& map) override;
    // Writes the label, when the scene gave one.
    void WriteAmount(const std::string& text);

    Engine::Ref<Engine::Text> _amount;
    Engine::Ref<Engine::Image> _icon;

private:
    void SetShown(bool shown);
};

} // namespace Velto::Currency
