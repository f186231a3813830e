SELECT TOP 10 s.stok_kodu + ' - ' + ISNULL(s.Stok_adi, '') AS ad, GETDATE() AS simdi FROM dbo.tb_stoksabit s WITH (NOLOCK) WHERE s.stok_kodu LIKE N'%[_]K%' -- yorum
/* blok ; yorum */ ; EXEC ap_Sepet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU; UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO
