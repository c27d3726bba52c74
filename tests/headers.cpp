// Only the host of the tests' precompiled GoogleTest headers.
