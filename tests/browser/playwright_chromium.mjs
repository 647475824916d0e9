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

// A headless browser with a fresh profile in `profileFolder` that reaches no
// network: names resolve to nothing and every request but file: is aborted.
export async function launchOffline(chromium, profileFolder, viewport = { width: 1280, height: 720 }) {
  const context = await chromium.launchPersistentContext(profileFolder, {
    executablePath: chromiumPath,
    headless: true,
    viewport,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--host-resolver-rules=MAP * ~NOTFOUND'],
  });
  await context.route('**/*', (route) =>
    route.request().url().startsWith('file:') ? route.continue() : route.abort());
  return context;
}

// Lets every page of `context` read a PNG given as a data URL: window.pngPixels(url) gives its
// width, height and pixels (RGBA), as the page decodes it.
export async function addPngReader(context) {
  await context.addInitScript(() => {
    window.pngPixels = async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, image.width, image.height).data;
      return { width: image.width, height: image.height, data };
    };
  });
}
