// The program that precompiles GoogleTest for every test program (orvanta_test_headers in
// OrvantaTargets.cmake): it has no tests of its own.
