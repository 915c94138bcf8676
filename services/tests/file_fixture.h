// The fixture of the file services tests: the services fixture with the
// program's resources, which hold the file dialogs.
#pragma once

#include "testing/services_fixture.h"

namespace qavo::filetest {

class FileServicesTest : public test::ServicesFixture {
protected:
    FileServicesTest() : ServicesFixture({.resources = true}) {}
};

}  // namespace qavo::filetest
