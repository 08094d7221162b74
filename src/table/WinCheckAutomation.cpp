// The automation commands of the win check: a table laid out from a deal file, and the wait for the
// solver's answer.
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "engine/Automation.h"
#include "model/Level.h"
#include "table/Game.h"
#include "table/TableAutomation.h"

namespace {

// How long `solver idle` waits at most unless told.
constexpr double IDLE_SECONDS_MOST = 600;

}  // namespace

void TableAutomation::RegisterWinCheck(engine::Automation& _automation) {
    _automation.Register("deal", [&_automation](const std::vector<std::string>& _args, const std::string&,
                                                std::string& _error) {
        if (_args.size() != 1) {
            _error = "usage: deal FILE";
            return false;
        }
        Game* game = Game::Instance;
        if (game == nullptr) {
            _error = "deal: the card table is not open";
            return false;
        }
        std::ifstream in(_args[0]);
        std::stringstream text;
        text << in.rdbuf();
        try {
            if (!in) throw std::invalid_argument("cannot be read");
            if (!_automation.WaitUntil([game] { return !game->IsDealing(); }, 600)) {
                _error = "deal: the table's own deal never finished";
                return false;
            }
            game->LayOut(Level::FromJson(text.str()));
        } catch (const std::exception& _problem) {
            _error = fmt::format("deal: {}: {}", _args[0], _problem.what());
            return false;
        }
        return true;
    });
    _automation.Register("solver", [&_automation](const std::vector<std::string>& _args, const std::string&,
                                                  std::string& _error) {
        double most = IDLE_SECONDS_MOST;
        if (_args.empty() || _args[0] != "idle" || _args.size() > 2 ||
            (_args.size() == 2 && !(std::istringstream(_args[1]) >> most))) {
            _error = "usage: solver idle [SECONDS]";
            return false;
        }
        // Real time: the solver's budget is one of the clock, whatever the frames' step.
        const auto begin = std::chrono::steady_clock::now();
        const auto waited = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        };
        while (Game::Instance != nullptr && Game::Instance->IsWinCheckBusy()) {
            if (waited() > most) {
                _error = fmt::format("solver idle: still asking after {:.1f} s", waited());
                return false;
            }
            _automation.Step(1);
        }
        // One more frame, for whatever the answer shows.
        _automation.Step(1);
        const double answered = Game::Instance != nullptr ? Game::Instance->LastWinCheckSeconds() : -1;
        std::cout << fmt::format("solver idle after {:.3f} s; the last answer took {:.3f} s\n", waited(),
                                 answered)
                  << std::flush;
        return true;
    });
}
