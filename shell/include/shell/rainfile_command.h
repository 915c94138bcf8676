// File > Create Rainfile (MN_CreateRainfile): the rainfile dialog of the
// generator, and afterwards the station plots it showed are closed, since the
// list of rain-gauge files they were drawn from is gone.
#pragma once

namespace qavo {

class Application;

void MN_CreateRainfile(Application& app);

class RainfileCommand {
public:
    // Connects MN_CreateRainfile to the application's command table.
    static void connect(Application& app);
};

}  // namespace qavo
