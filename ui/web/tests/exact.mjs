// Exact rational arithmetic for checking the Rechenweg from outside: 80-bit values from their bit
// patterns, decimals from their texts, and round-to-nearest-even to a significand of 64 bits (x87
// extended), 53 (binary64) or 24 (binary32), all in BigInt, independent of the product's code.
// The money never comes near an exponent's limits, so no format needs its exponent range here.

// A rational as num / den with den > 0.
const rational = (num, den = 1n) => ({ num, den });

const pow = (base, exponent) => base ** BigInt(exponent);

// "1.30", "-0.0000000000000000000433680868994201773602981120347976684570312500", "4.3E-20"
export function parseDecimal(text) {
    const match = /^(-?)(\d+)(?:\.(\d+))?(?:E([+-]?\d+))?$/.exec(text);
    if (!match) throw new Error(`not a decimal: ${JSON.stringify(text)}`);
    const [, sign, whole, fraction = '', exponent = '0'] = match;
    let num = BigInt(whole + fraction) * (sign ? -1n : 1n);
    let den = pow(10n, fraction.length);
    const e = Number(exponent);
    if (e >= 0) num *= pow(10n, e);
    else den *= pow(10n, -e);
    return rational(num, den);
}

// "4000 D333333333333333": sign and 15-bit exponent, then the significand with its integer bit.
export function valueOfBits(text) {
    const match = /^([0-9A-F]{4}) ([0-9A-F]{16})$/.exec(text);
    if (!match) throw new Error(`not an 80-bit pattern: ${JSON.stringify(text)}`);
    const signExponent = parseInt(match[1], 16);
    const significand = BigInt(`0x${match[2]}`);
    const sign = signExponent & 0x8000 ? -1n : 1n;
    const exponent = Math.max(signExponent & 0x7fff, 1) - 16383 - 63;
    return exponent >= 0
        ? rational(sign * significand * pow(2n, exponent))
        : rational(sign * significand, pow(2n, -exponent));
}

export const equal = (a, b) => a.num * b.den === b.num * a.den;
export const minus = (a, b) => rational(a.num * b.den - b.num * a.den, a.den * b.den);
export const plus = (a, b) => rational(a.num * b.den + b.num * a.den, a.den * b.den);

export const less = (a, b) => a.num * b.den < b.num * a.den;
export const negated = (a) => rational(-a.num, a.den);

// The k for which |x|·2^k has exactly `bits` bits before the point, and that scaled |x| as n / d.
function binade(x, bits = 64) {
    const num = x.num < 0n ? -x.num : x.num;
    const scaled = (k) => (k >= 0 ? [num * pow(2n, k), x.den] : [num, x.den * pow(2n, -k)]);
    // From the bit lengths the quotient lies in [2^(bits-2), 2^bits): at most one step up.
    let k = bits - 1 - (num.toString(2).length - x.den.toString(2).length);
    let [n, d] = scaled(k);
    if (n / d < 1n << BigInt(bits - 1)) [n, d] = scaled(++k);
    return { k, n, d };
}

const power = (k) => (k >= 0 ? rational(1n, pow(2n, k)) : rational(pow(2n, -k)));

// The nearest value with a significand of `bits` bits (ties to even): what one operation gives in
// that format, by default the x87's.
export function rounded(x, bits = 64) {
    if (x.num === 0n) return rational(0n);
    const { k, n, d } = binade(x, bits);
    let m = n / d;
    const twice = 2n * (n - m * d);
    if (twice > d || (twice === d && (m & 1n))) m += 1n;
    const unit = power(k);
    return rational((x.num < 0n ? -m : m) * unit.num, unit.den);
}

// One ulp of the 64-bit significand at x's binade.
export function ulp(x) {
    return power(binade(x).k);
}
