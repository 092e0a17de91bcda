#pragma once

// Projects in the older layouts, written by hand, for the readers and the runner alike.

// The layout of a ".qr6d" file (no adhesion item): two layers, sand then clay, FHWA only,
// E 3E7 psi, three rows of cross-section area and a critical depth of 12.
inline constexpr const char* kQr6dProject =
    "T\r\nD\r\nJ\r\n1 1 4 \r\n0 10 20 18 3E7 60 4\r\n0 0\r\n"
    "0 1 1 0 4 1 1\r\n1 0 0 0 0 0 0 0 0 \r\n40 0\r\n"
    "0.0 1 0.8 60 30 20 \r\n1000 50000 0.0 12 0.0 0.0 5 0 0 0.9 0.7 \r\n"
    "20 1 0.8 60 32 20 \r\n1000 50000 0.0 14 0.0 0.0 5 0 0 0.9 0.7 \r\n"
    "20 2 0.0 50 0.0 0.0 \r\n0 0 500 250 1 20 0 0 0 1 1 \r\n"
    "40 2 0.0 50 0.0 0.0 \r\n0 0 600 300 1 20 0 0 0 1 1 \r\n"
    "0\r\n0 1\r\n0 0\r\n3\r\n0 4\r\n10 5\r\n20 6\r\n1 12\r\n";

// The layout of a ".qrd" file (also without the method flags, the t-z factor option and the
// critical depth): a silt layer in SI units, a constant cross-section area of 7.
inline constexpr const char* kQrdProject =
    "T\r\nD\r\nJ\r\n2 1 2 0 \r\n0 10 500 480 2E8 20\r\n0 0\r\n"
    "0 0.5 1 0 5 1\r\n20 7\r\n"
    "0.0 3 0.5 9 28 0.0 \r\n10 500 20 8 0.0 0.0 0.0 0.0 0.0 0.3 0.3 \r\n"
    "20 3 0.5 9 29 0.0 \r\n10 500 25 9 0.0 0.0 0.0 0.0 0.0 0.3 0.3 \r\n"
    "0\r\n0 1\r\n0 0\r\n1\r\n";
