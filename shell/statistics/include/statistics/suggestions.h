// Calibration suggestions: which runoff parameters to increase or decrease
// so that the simulated flows of a route come closer to the observed ones.
//
// Two kinds of advice come from the basic statistics of both series. Three
// fixed pairs of actions each follow one statistic (the mean annual runoff,
// the standard deviation of the logs, the seasonal index). The suggestions
// proper come from a sign table of eight parameters over five statistics:
// the parameters on which all five statistics agree, else the ones on which
// all but the least important ones agree, else (when the seasonal index is
// what differs most) the lag and groundwater parameters.
//
// Plain computations: the callers turn the actions and parameters into the
// words they show.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "statistics/statistics.h"

namespace qavo::statistics {

enum class Action { Increase, Decrease };

// The parameters the suggestions name, in the order they are listed.
enum class Parameter { POW, ST, FT, ZMIN, ZMAX, GW, TL, GL };
constexpr int kAdvisedParameters = 8;

// "POW", "ST", ... as the advice names them.
std::string_view parameterName(Parameter parameter);

// The parameter lists of the fixed pairs, numbered 1 to 6: "FT", "ZMIN",
// "POW,ZMIN", "ST,ZMIN,ZMAX", "ST,FT,ZMAX", "FT,ST,TL,ZMAX,GL"; empty for
// another number.
std::string_view parameterList(int number);

// The names of the eleven calibration parameters of a runoff module, in the
// order of its module file: POW, SL, ST, FT, GW, ZMIN, ZMAX, PI, TL, GL, R.
constexpr int kCalibrationParameters = 11;
const std::array<std::string_view, kCalibrationParameters>& calibrationParameterNames();

// One row of the fixed pairs: the action and the number of its parameter list.
struct ActionRow {
    Action action = Action::Increase;
    int list = 0;
};

struct Suggestion {
    Action action = Action::Increase;
    Parameter parameter = Parameter::POW;
    friend bool operator==(const Suggestion&, const Suggestion&) = default;
};

struct Advice {
    enum class Outcome {
        Suggestions,          // `suggestions` holds them, in parameter order
        NoFurther,            // no parameter could be advised
        StrangeObservations,  // an observed statistic is (nearly) 0: no suggestions
    };
    // Rows 1-2 follow the mean annual runoff, 3-4 the standard deviation of
    // the logs, 5-6 the seasonal index.
    std::array<ActionRow, 6> rows{};
    Outcome outcome = Outcome::NoFurther;
    std::vector<Suggestion> suggestions;
};

// What the suggestions remember from one calculation to the next: the
// statistic (1 MAR .. 5 seasonal index; 0 none yet) whose weighted relative
// difference was the largest, and the one whose difference was the smallest.
// A calculation in which no difference is above 0 keeps the previous
// largest; one in which none is below 99 keeps the previous smallest. The
// caller owns it for as long as the program runs.
struct SuggestionMemory {
    int largest = 0;
    int smallest = 0;
};

// The advice from the observed and the simulated basic statistics of a route.
Advice advise(const BasicStatistics& observed, const BasicStatistics& simulated, SuggestionMemory& memory);

}  // namespace qavo::statistics
