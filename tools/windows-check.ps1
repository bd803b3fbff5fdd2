# What only a real Windows machine shows, checked on one (docs/windows.md): installs the calculator
# silently, starts it, checks the window, the page file, the single instance and the clean exit, and
# uninstalls it. Prints one line per check and ends with status 1 when any failed.
#   powershell -ExecutionPolicy Bypass -File tools\windows-check.ps1 -Installer brimle-calculator-1.1.0-setup.exe
param([Parameter(Mandatory = $true)][string]$Installer)

$ErrorActionPreference = 'Stop'
$failed = @()
function Check([string]$what, [bool]$ok) {
  if ($ok) { Write-Host "ok   $what" } else { Write-Host "FAIL $what"; $script:failed += $what }
}

Add-Type @'
using System;
using System.Runtime.InteropServices;
using System.Text;
public static class Win {
  [DllImport("user32.dll", CharSet = CharSet.Unicode)] public static extern IntPtr FindWindow(string cls, string title);
  [DllImport("user32.dll")] public static extern bool GetClientRect(IntPtr w, out RECT r);
  [DllImport("user32.dll")] public static extern uint GetDpiForWindow(IntPtr w);
  [DllImport("user32.dll")] public static extern IntPtr GetForegroundWindow();
  [DllImport("user32.dll")] public static extern bool PostMessage(IntPtr w, uint m, IntPtr a, IntPtr b);
  [StructLayout(LayoutKind.Sequential)] public struct RECT { public int Left, Top, Right, Bottom; }
}
'@

$title = '砾晶计算器1.1.0'
$programs = Join-Path $env:LOCALAPPDATA 'Programs\brimle-calculator'
$exe = Join-Path $programs 'brimle-calculator.exe'
$pageFolder = Join-Path ([IO.Path]::GetTempPath()) 'brimle_calculator'

Start-Process -FilePath $Installer -ArgumentList '/S' -Wait
Check 'installed under %LOCALAPPDATA%\Programs' (Test-Path $exe)
Check 'Start menu entry' (Test-Path (Join-Path ([Environment]::GetFolderPath('Programs')) '砾晶计算器.lnk'))
Check 'uninstall entry' (Test-Path 'HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\brimle-calculator')
$version = (Get-Item $exe).VersionInfo
Check 'ProductName and FileDescription' ($version.ProductName -eq 'brimle-calculator' -and $version.FileDescription -eq 'brimle-calculator')

$first = Start-Process -FilePath $exe -PassThru
$window = [IntPtr]::Zero
for ($i = 0; $i -lt 100 -and $window -eq [IntPtr]::Zero; $i++) { Start-Sleep -Milliseconds 100; $window = [Win]::FindWindow($null, $title) }
Check 'window titled 砾晶计算器1.1.0' ($window -ne [IntPtr]::Zero)
if ($window -ne [IntPtr]::Zero) {
  $rect = New-Object Win+RECT
  [void][Win]::GetClientRect($window, [ref]$rect)
  $scale = [Win]::GetDpiForWindow($window) / 96.0
  Check "client area 1120 x 770 logical pixels at scale $scale" ([math]::Abs($rect.Right - 1120 * $scale) -le 1 -and [math]::Abs($rect.Bottom - 770 * $scale) -le 1)
}
Start-Sleep -Seconds 3
$page = Join-Path $pageFolder "app_$($first.Id).html"
Check 'page file written' (Test-Path $page)
Check 'WebView2 runs for the page' ($null -ne (Get-Process msedgewebview2 -ErrorAction SilentlyContinue))

$second = Start-Process -FilePath $exe -PassThru -Wait
Check 'a second start ends at once with status 0' ($second.ExitCode -eq 0 -and -not $first.HasExited)
Check 'the first window comes forward' ([Win]::GetForegroundWindow() -eq $window)

[void][Win]::PostMessage($window, 0x0010, [IntPtr]::Zero, [IntPtr]::Zero)  # WM_CLOSE
Check 'the program ends after a close' ($first.WaitForExit(10000))
Check 'exit status 0' ($first.ExitCode -eq 0)
Check 'page file removed' (-not (Test-Path $page))

Start-Process -FilePath (Join-Path $programs 'uninstall.exe') -ArgumentList '/S' -Wait
Start-Sleep -Seconds 3
Check 'uninstalled' (-not (Test-Path $exe))

Write-Host ''
Write-Host 'By hand (docs/windows.md): the page computes and keeps a change over a restart, export and'
Write-Host 'its save dialog, scaling at 150 % and 200 % and across monitors, focus, SmartScreen.'
if ($failed.Count -gt 0) { Write-Host "FAILED: $($failed -join '; ')"; exit 1 }
Write-Host 'all checks passed'
