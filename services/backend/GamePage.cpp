/*
 * Builds the HTML of a playable game page and of the page shown for an expired link, both from the
 * same head and style. Html embeds the game code, launch token and bet as JSON; the script reads
 * them, posts each bet to the backend and shows the balance and win it gets back. Reel symbols are
 * picked in the browser to suit the win and decide nothing.
 */
#include "services/backend/GamePage.h"

#include <nlohmann/json.hpp>

#include "services/backend/Catalogue.h"
#include "services/backend/Envelope.h"

namespace services {
namespace {

// Leaves the head element open: both pages append their title and kStyle before closing it.
constexpr const char* kHead =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
    // The address carries the launch token: it must not travel on as a referrer.
    "<meta name=\"referrer\" content=\"no-referrer\">";

// The ids styled here are the ones Html gives its elements, and the script finds most of them by
// the same names, so a rename has to be made in all three places.
constexpr const char* kStyle =
    "<style>html,body{margin:0;height:100%}"
    "body{font-family:sans-serif;background:#1b5e20;color:#fff;text-align:center;display:flex;"
    "flex-direction:column;justify-content:center;align-items:center;gap:2vh}"
    "h1{margin:0;font-size:7vh}#product{opacity:.8;margin:0}"
    "#reels{font-size:14vh;background:#0d3311;border:.6vh solid #ffd54f;border-radius:3vh;padding:1vh 5vh}"
    "#balance-line{font-size:5vh;color:#ffd54f}#result{min-height:5vh;font-size:4vh}"
    "button{font-size:4.5vh;padding:1.5vh 6vh;border-radius:2vh;border:0;margin:0 2vw;cursor:pointer}"
    "#bet{background:#ffd54f;color:#3e2723}#exit{background:#c62828;color:#fff}"
    "button:disabled{opacity:.5}</style>";

// The round goes to the backend; the page only shows what it answered.
constexpr const char* kScript = R"JS(<script>
const game = JSON.parse(document.getElementById('game-data').textContent);
const symbols = ['7', '\u2605', '\u2666', '\u2663', '\u2660', '\u2665'];
function show(id, text) { document.getElementById(id).textContent = text; }
function spinFace(win, bet) {
  const pick = () => symbols[Math.floor(Math.random() * symbols.length)];
  if (win >= bet * 5) return '7 7 7';
  if (win > 0) { const s = pick(); return s + ' ' + s + ' ' + pick(); }
  return pick() + ' ' + pick() + ' ' + pick();
}
async function bet() {
  const button = document.getElementById('bet');
  button.disabled = true;
  document.body.dataset.state = 'betting';
  try {
    const answer = await fetch('/play/' + game.code + '/bet', {
      method: 'POST', headers: {'Content-Type': 'application/json'},
      body: JSON.stringify({launchToken: game.launchToken, bet: game.bet})});
    const body = await answer.json();
    if (!answer.ok) { show('result', body.message || 'Bet refused'); return; }
    show('reels', spinFace(body.data.win, body.data.bet));
    show('balance', String(body.data.balance));
    show('result', body.data.win > 0 ? 'You win ' + body.data.win : 'No win');
  } catch (e) {
    show('result', 'No connection');
  } finally {
    button.disabled = false;
    document.body.dataset.state = 'ready';
  }
}
document.getElementById('bet').addEventListener('click', bet);
document.getElementById('exit').addEventListener('click', () => window.close());
document.body.dataset.state = 'ready';
</script>)JS";

}  // namespace

// Expects raw texts and escapes them itself, so a caller must not pass names that are already
// escaped. The script is placed last because it looks up the data block and the buttons as soon as
// it runs. The body's data-state starts as "loading", becomes "ready" at the end of the script,
// and is "betting" while a round is under way.
std::string GamePage::Html(const GameInfo& game, const std::string& launchToken, std::int64_t balanceCents) {
    std::string name = Escape(game.gameName);
    // Data for the script as JSON in a non-executed block: no text of it is ever run as code.
    nlohmann::json data = {{"code", game.gameCode}, {"launchToken", launchToken}, {"bet", 1}};
    std::string dataText = data.dump();
    for (std::size_t at = dataText.find('<'); at != std::string::npos; at = dataText.find('<', at))
        dataText.replace(at, 1, "\\u003c");
    return std::string(kHead) + "<title>" + name + "</title>" + kStyle +
           "</head><body data-state=\"loading\"><h1 id=\"game-name\">" + name + "</h1><p id=\"product\">" +
           Escape(game.productName) + "</p><div id=\"reels\">7 7 7</div>" +
           "<div id=\"balance-line\">Balance <span id=\"balance\">" + Envelope::Money(balanceCents).dump() +
           "</span></div><div id=\"result\"></div><div><button id=\"bet\">Bet 1</button>"
           "<button id=\"exit\">Exit</button></div>"
           "<script type=\"application/json\" id=\"game-data\">" + dataText + "</script>" + kScript +
           "</body></html>\n";
}

// Needs neither game nor account, and carries no script block: the exit button closes the window
// with an inline handler, as kScript would fail without the game data.
std::string GamePage::ExpiredHtml() {
    return std::string(kHead) + "<title>Game closed</title>" + kStyle +
           "</head><body><h1>This game link has expired</h1><p>Open the game again from the lobby.</p>"
           "<button id=\"exit\" onclick=\"window.close()\">Exit</button></body></html>\n";
}

// Works in one pass over the input, so the "&" of an entity it has just written is not escaped
// again: "a<b&c" becomes "a&lt;b&amp;c". Both quote characters are covered, so the result also
// fits inside a quoted attribute. UTF-8 text passes through intact, since the bytes of its
// multi-byte characters never equal these ASCII ones.
std::string GamePage::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace services
