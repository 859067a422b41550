// The three standard descriptors as the program found them. One that was closed when the
// program started (`liftview <&-`) would be taken by the next descriptor the program opens
// (an eventfd, a socket to the display), which would then be read as the input or written
// to as the error output. Each closed one is therefore opened on /dev/null in its place,
// before anything else is opened, and the caller learns which were closed.
#pragma once

namespace platform {

struct ClosedStandardDescriptors {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Call first thing in main(), while no other descriptor has been opened.
ClosedStandardDescriptors HoldStandardDescriptors();

}  // namespace platform
