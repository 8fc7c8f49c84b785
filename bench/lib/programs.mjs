// The three programs whose start-up and memory are compared, each opening
// the same page on a fresh temporary profile.
export const miniBrowserPath = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
export const chromiumPath = '/usr/bin/chromium';

export function comparedPrograms({ tarnwickPath, pageUrl }) {
  return [
    { name: 'Tarnwick', engine: 'webkit', command: tarnwickPath, args: () => [] },
    { name: 'MiniBrowser', engine: 'webkit', command: miniBrowserPath, args: () => [pageUrl] },
    {
      name: 'Chromium --app',
      engine: 'chromium',
      command: chromiumPath,
      args: (profile) => [
        `--app=${pageUrl}`,
        `--user-data-dir=${profile.chromium}`,
        '--window-size=950,950',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--remote-debugging-port=0',
        ...(process.getuid() === 0 ? ['--no-sandbox'] : []),
      ],
    },
  ];
}
