// Liftview: the hook-height gauge demonstration.
#include "app/liftview_app.h"

int main(int argc, char** argv) {
    CLiftviewApp app(argc, argv);
    app.InitInstance();
    return app.ExitInstance();
}
