#!/usr/bin/env python3
"""Worked cases of the classic shadow-height chain, step by step.

Run by hand (it is not part of the build): python3 shadow_height_cases.py
It prints the intermediate values that tests/engine/test_shadow_height.cpp
holds in its table. Written from the formulas alone, in Python's own double
arithmetic and math library, without the program's code.
"""
import math

RAD = 0.0174532925199433          # degrees to radians, the program's factor
HALF_SYNODIC_MONTH = 14.765295138888889
R = 1738000.0                      # lunar radius, metres


def chain(t, beta, lam, dec, P, l, b, Lt, Bs, alt, s, age):
    sin = lambda d: math.sin(d * RAD)
    cos = lambda d: math.cos(d * RAD)
    K = cos(dec) * t * 14.46 / cos(P)
    D = lam - l
    E = beta - b * cos(lam)
    F = 60.3 * s / (60.3 - sin(alt))
    waxing = age < HALF_SYNODIC_MONTH
    shift = abs(sin(beta) * Bs)
    if (Bs >= 0) != waxing:
        shift = -shift
    G = Lt + shift
    H = abs(lam - G)
    v = math.asin(sin(H) * cos(E))
    w = math.asin(K / (cos(D) * F))
    x = math.asin(math.cos(v) * w)
    height = abs(math.cos(v - x) / math.cos(v) - 1) * R
    return dict(K=K, D=D, E=E, F=F, shift=shift, G=G, H=H, v=v, w=w, x=x, height=height)


CASES = {
    # name: (t, beta, lambda), (dec, P, l, b, Lt, Bs, alt, s, age)
    "Mons Argaeus, waxing, terminator east": ((1.8, 19.33, 29.01),
                                              (12.5, 15.2, -3.1, 4.2, 35.0, 1.3, 42.0, 940.0, 5.2)),
    "Copernicus, waning, terminator west": ((2.4, 9.62, -20.08),
                                            (-8.0, 340.5, 5.5, -2.5, -25.0, -0.8, 25.0, 905.0, 22.0)),
    "Albategnius, waxing, Sun south": ((0.9, -11.24, 4.01),
                                       (20.0, 5.0, 1.0, -6.0, -8.0, -1.5, 55.0, 1000.0, 9.0)),
}

for name, ((t, beta, lam), geometry) in CASES.items():
    r = chain(t, beta, lam, *geometry)
    print(name)
    print("  " + ", ".join(f"{k} {v!r}" for k, v in r.items()))
