// The browser every page test drives: Debian's chromium (OBLEG_CHROMIUM names
// another), through playwright-core as tests/browser/install puts it here.
export const chromiumPath = process.env.OBLEG_CHROMIUM || '/usr/bin/chromium';

export async function loadChromium() {
  try {
    return (await import('playwright-core')).chromium;
  } catch (error) {
    console.error(`playwright-core is missing (${error.message}); run tests/browser/install`);
    process.exit(1);
  }
}
